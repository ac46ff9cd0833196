#pragma once

#include <QObject>

namespace velmorra {

// Heights of the hub's universe blocks: two hero rows, a pair of tiles and a
// last row share what the header, greeting and footer leave of the visible
// height, with a floor so small windows scroll instead of squashing.
class HubSizing : public QObject {
    Q_OBJECT
    Q_PROPERTY(double height READ height WRITE setHeight NOTIFY changed)
    Q_PROPERTY(double unit READ unit NOTIFY changed)
    Q_PROPERTY(double heroHeight READ heroHeight NOTIFY changed)
    Q_PROPERTY(double pairHeight READ pairHeight NOTIFY changed)
    Q_PROPERTY(double lastHeight READ lastHeight NOTIFY changed)
    Q_PROPERTY(double spacing READ spacing CONSTANT)
public:
    using QObject::QObject;

    static constexpr double blockSpacing = 12;
    static constexpr double chromeHeight = 292;
    static constexpr double hero = 1.25;
    static constexpr double pair = 1.0;
    static constexpr double last = 0.75;
    static constexpr double minimumUnit = 64;

    static double unitFor(double height);

    double height() const { return m_height; }
    void setHeight(double height);
    double unit() const { return unitFor(m_height); }
    double heroHeight() const { return hero * unit(); }
    double pairHeight() const { return pair * unit(); }
    double lastHeight() const { return last * unit(); }
    double spacing() const { return blockSpacing; }

signals:
    void changed();

private:
    double m_height = 0;
};

} // namespace velmorra

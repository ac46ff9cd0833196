#pragma once

#include <QObject>

namespace velmorra {

// Heights of the hub's page. Its fixed parts (paddings, header, greeting,
// footer) take the heights given here, and the screen lays them out at
// exactly these; two hero rows, a pair of tiles and a last row share the rest
// of the visible height, so the page is as tall as the window, with a floor
// so small windows scroll instead of squashing.
class HubSizing : public QObject {
    Q_OBJECT
    Q_PROPERTY(double height READ height WRITE setHeight NOTIFY changed)
    Q_PROPERTY(double unit READ unit NOTIFY changed)
    Q_PROPERTY(double heroHeight READ heroHeight NOTIFY changed)
    Q_PROPERTY(double pairHeight READ pairHeight NOTIFY changed)
    Q_PROPERTY(double lastHeight READ lastHeight NOTIFY changed)
    Q_PROPERTY(bool scrolls READ scrolls NOTIFY changed)
    Q_PROPERTY(double spacing READ spacing CONSTANT)
    Q_PROPERTY(double topPadding READ topPadding CONSTANT)
    Q_PROPERTY(double headerHeight READ headerHeight CONSTANT)
    Q_PROPERTY(double greetingHeight READ greetingHeight CONSTANT)
    Q_PROPERTY(double footerHeight READ footerHeight CONSTANT)
    Q_PROPERTY(double bottomPadding READ bottomPadding CONSTANT)
public:
    using QObject::QObject;

    static constexpr double blockSpacing = 12;
    static constexpr double hero = 1.25;
    static constexpr double pair = 1.0;
    static constexpr double last = 0.75;
    static constexpr double minimumUnit = 64;

    // The page's fixed parts, top to bottom, and their sum.
    static constexpr double topPadding() { return 8; }
    static constexpr double headerHeight() { return 48; }
    static constexpr double greetingHeight() { return 104; }
    static constexpr double footerHeight() { return 116; }
    static constexpr double bottomPadding() { return 16; }
    static constexpr double chromeHeight()
    {
        return topPadding() + headerHeight() + greetingHeight() + footerHeight() + bottomPadding();
    }

    static double unitFor(double height);

    double height() const { return m_height; }
    void setHeight(double height);
    double unit() const { return unitFor(m_height); }
    double heroHeight() const { return hero * unit(); }
    double pairHeight() const { return pair * unit(); }
    double lastHeight() const { return last * unit(); }
    // The blocks are at their floor and the page is taller than the height.
    bool scrolls() const;
    double spacing() const { return blockSpacing; }

signals:
    void changed();

private:
    double m_height = 0;
};

} // namespace velmorra

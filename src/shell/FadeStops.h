#pragma once

#include <QObject>
#include <QVariantList>

namespace velmorra {

// A cosine-eased fade in and out along one axis, as 26 gradient stops of
// black: 13 rising from 0 to `a`, 13 falling from `b` to 1. The content is
// fully visible between `a` and `b`.
class FadeStops : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    struct Stop {
        double position;
        double alpha;
    };
    static QList<Stop> stops(double a, double b);
    // Each entry is {position, alpha}.
    Q_INVOKABLE QVariantList gradient(double a, double b) const;
};

} // namespace velmorra

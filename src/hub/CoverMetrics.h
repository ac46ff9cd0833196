#pragma once

#include <QMetaType>
#include <QObject>

namespace velmorra {

// The few lengths of a game cover that are not plain fractions of its side:
// borders with a floor, a shadow that darkens on large covers, and the
// details (seat discs, answer letters) that small covers leave out.
struct CoverMetrics {
    Q_GADGET
    Q_PROPERTY(qreal size MEMBER size CONSTANT)
    Q_PROPERTY(qreal tileBorder MEMBER tileBorder CONSTANT)
    Q_PROPERTY(qreal shadowOpacity MEMBER shadowOpacity CONSTANT)
    Q_PROPERTY(bool showsDetails MEMBER showsDetails CONSTANT)
    Q_PROPERTY(qreal masksBorder MEMBER masksBorder CONSTANT)
    Q_PROPERTY(qreal answerBorder MEMBER answerBorder CONSTANT)
public:
    static constexpr qreal detailsFrom = 56;
    static constexpr qreal darkShadowAbove = 60;

    qreal size = 0;
    qreal tileBorder = 0;    // the tile's outline
    qreal shadowOpacity = 0; // the tile's drop shadow, black
    bool showsDetails = false;
    qreal masksBorder = 0;   // the impostor cover's masks card
    qreal answerBorder = 0;  // the quiz cover's answer bars

    static CoverMetrics of(qreal size);
};

// `Covers.metrics(size)` for the cover views.
class CoversQml : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    Q_INVOKABLE velmorra::CoverMetrics metrics(qreal size) const { return CoverMetrics::of(size); }
};

} // namespace velmorra

Q_DECLARE_METATYPE(velmorra::CoverMetrics)

#pragma once

#include "core/Clock.h"

#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QVariantMap>

namespace velmorra {

// The drawn widgets' numbers for QML, the ring on the Clock's time.
class IntruDrawingQml : public QObject {
    Q_OBJECT
public:
    explicit IntruDrawingQml(Clock *clock, QObject *parent = nullptr) : QObject(parent), m_clock(clock) {}

    // endsAt: a date, or undefined when no countdown runs.
    Q_INVOKABLE QVariantMap ring(const QVariant &endsAt, double totalSeconds) const;
    Q_INVOKABLE QVariantMap voteArrow(QPointF from, QPointF to, double inset) const;
    Q_INVOKABLE QVariantList confettiPieces() const;
    // Each piece drawn at `elapsed` seconds: x, y, angle, opacity, size and
    // colour index; an empty list for a piece not in flight, so that entry i
    // stays piece i.
    Q_INVOKABLE QVariantList confettiFrame(const QVariantList &pieces, double elapsed, double width, double height,
                                           int colorCount) const;
    // tint, title, upper (the title in capitals), symbol, tagline, sentence;
    // an unknown or empty role gives the games accent and no texts.
    Q_INVOKABLE QVariantMap role(const QString &raw) const;
    Q_INVOKABLE double flipFaceOpacity(double angle, bool isFront) const;

private:
    QPointer<Clock> m_clock;
};

} // namespace velmorra

#pragma once

#include "core/Clock.h"
#include "core/Haptics.h"

#include <QObject>
#include <QPointF>
#include <QPointer>

namespace velmorra {

// The hold that shows a secret word on the peek card and the peek chip: the
// word shows from the moment the finger lands until it lifts, slides more
// than `maxDistance` points from where it landed, or has held for 30 s on
// the Clock. Landing plays one selection feedback (Haptics obeys the
// "settings.haptics" switch); lifting plays none.
class IntruPeekPress : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool peeking READ peeking NOTIFY peekingChanged)
    Q_PROPERTY(qreal maxDistance READ maxDistance WRITE setMaxDistance NOTIFY maxDistanceChanged)
public:
    static constexpr qint64 longestHoldMs = 30000;

    // QML builds it on the collaborators given to setDefaults.
    explicit IntruPeekPress(QObject *parent = nullptr);
    IntruPeekPress(Clock *clock, Haptics *haptics, QObject *parent = nullptr);

    static void setDefaults(Clock *clock, Haptics *haptics);

    bool peeking() const { return m_peeking; }
    qreal maxDistance() const { return m_maxDistance; }
    void setMaxDistance(qreal distance);

    Q_INVOKABLE void press(QPointF at);
    Q_INVOKABLE void move(QPointF to);
    Q_INVOKABLE void release();

signals:
    void peekingChanged();
    void maxDistanceChanged();

private:
    void setPeeking(bool peeking);

    QPointer<Clock> m_clock;
    QPointer<Haptics> m_haptics;
    qreal m_maxDistance = 60;
    bool m_peeking = false;
    QPointF m_landed;
    TimerHandle m_limit;
};

} // namespace velmorra

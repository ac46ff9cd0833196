#pragma once

#include <QObject>

#include <QCoro/QCoroTask>

#include <functional>

namespace velmorra {

class Clock;
class OrientationVeil;

// The window side of a rotation: on a phone the system turns the screen; on
// a desktop the window turns its content between portrait and landscape.
class OrientationPlatform {
public:
    virtual ~OrientationPlatform() = default;
    virtual void requestRotation(bool landscape) = 0;
    virtual bool isLandscape() const = 0;
};

// The one process-wide orientation lock: portrait everywhere but on the card
// table. `turn` rotates behind the veil and runs the caller's swap while the
// veil is opaque.
class OrientationLock : public QObject {
    Q_OBJECT
    Q_PROPERTY(int mask READ mask NOTIFY maskChanged)
public:
    enum Mask { portrait = 1, landscapeLeft = 2, landscapeRight = 4, landscape = landscapeLeft | landscapeRight };
    Q_ENUM(Mask)

    static constexpr int coverMs = 240;
    static constexpr int pollMs = 40;
    static constexpr int deadlineMs = 1300;
    static constexpr int settleMs = 160;
    static constexpr int uncoverMs = 200;

    OrientationLock(Clock &clock, OrientationVeil &veil, OrientationPlatform *platform, QObject *parent = nullptr);

    int mask() const { return m_mask; }
    void lock(int mask, int rotateTo);
    QCoro::Task<> turn(bool toLandscape, std::function<void()> whenTurned);

signals:
    void maskChanged();

private:
    Clock &m_clock;
    OrientationVeil &m_veil;
    OrientationPlatform *m_platform;
    int m_mask = portrait;
};

} // namespace velmorra

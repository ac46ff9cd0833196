#pragma once

#include <QDateTime>
#include <QObject>

namespace velmorra {

class Clock;

// The app's one minute tick: what shows a time made from a date ("il y a
// 5 min") reads `now`, so it is made again at every tick and stays within a
// minute of the truth while it shows. One per clock, asked for with `of`.
class MinuteTick : public QObject {
    Q_OBJECT
    // The clock's time when read; notifies once a minute.
    Q_PROPERTY(QDateTime now READ now NOTIFY ticked)
public:
    static constexpr qint64 periodMs = 60 * 1000;

    // The tick of `clock`, made and started on the first ask; the clock owns it.
    static MinuteTick *of(Clock *clock);

    QDateTime now() const;

signals:
    void ticked();

private:
    explicit MinuteTick(Clock *clock);
    void next();

    Clock *m_clock;
};

} // namespace velmorra

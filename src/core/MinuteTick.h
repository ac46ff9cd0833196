#pragma once

#include <QDateTime>
#include <QObject>

namespace velmorra {

class Clock;

// The app's one tick for times made from a date ("il y a 5 min"): what shows
// one reads `now`, so it is made again at every tick. A text counts whole
// minutes from a date the server stamps to the millisecond, so it changes at
// any moment of a minute, not on the minute of the clock: the tick falls at
// every whole second, so that a text turns within a second of its change and
// stays within a minute of the truth. A text made again unchanged draws
// nothing. One per clock, asked for with `of`.
class MinuteTick : public QObject {
    Q_OBJECT
    // The clock's time when read; notifies at every tick.
    Q_PROPERTY(QDateTime now READ now NOTIFY ticked)
public:
    static constexpr qint64 periodMs = 1000;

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

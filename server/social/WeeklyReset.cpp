/*
 * Clears the weekly points once per local week and remembers in a one-row table which week was
 * last handled. Construction does any reset that is due, then arms a timer for the next Monday.
 * Each firing repeats both steps, and a database error leads to a retry instead.
 */
#include "social/WeeklyReset.h"

#include "accounts/ProgressStore.h"
#include "base/Database.h"
#include "core/JsonReader.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcWeeklyReset, "velmorra.server.weekly")

namespace velmorra::server {

namespace {

// dayOfWeek runs from 1 for Monday to 7 for Sunday: a Wednesday moves back 2 days, a Sunday 6 and
// a Monday none.
QDate mondayOf(const QDate &day)
{
    return day.addDays(1 - day.dayOfWeek());
}

QDateTime localMidnight(const QDate &day)
{
    return QDateTime(day, QTime(0, 0), Qt::LocalTime).toUTC();
}

} // namespace

WeeklyReset::WeeklyReset(Database &db, ProgressStore &progress, Clock &clock, QObject *parent)
    : QObject(parent), m_db(db), m_progress(progress), m_clock(clock)
{
    m_db.run(QStringLiteral("CREATE TABLE IF NOT EXISTS weekly_reset ("
                            " id INTEGER PRIMARY KEY CHECK (id = 1),"
                            " week_start TEXT NOT NULL)"));
    resetIfDue();
    scheduleNext();
}

// The date is taken after conversion to local time, because near midnight the UTC day can belong
// to the other week.
QDateTime WeeklyReset::weekStart(const QDateTime &at)
{
    return localMidnight(mondayOf(at.toLocalTime().date()));
}

// Clearing the points and storing the week share one transaction, so a failure leaves the reset
// still due. A stored week equal to or later than the current one means nothing to do, even if the
// clock went back. The signal waits until the transaction is over.
void WeeklyReset::resetIfDue()
{
    const auto week = weekStart(m_clock.currentDateTime());
    bool cleared = false;
    m_db.transaction([&] {
        auto q = m_db.run(QStringLiteral("SELECT week_start FROM weekly_reset WHERE id = 1"));
        const auto stored = q.next() ? parseIsoDate(q.value(0).toString()) : std::nullopt;
        if (stored && *stored >= week)
            return;
        // A new database has no points to clear.
        if (stored)
            m_progress.resetWeeklyPoints();
        cleared = stored.has_value();
        m_db.run(QStringLiteral("INSERT INTO weekly_reset (id, week_start) VALUES (1, ?)"
                                " ON CONFLICT(id) DO UPDATE SET week_start = excluded.week_start"),
                 {formatIsoDate(week)});
    });
    if (cleared)
        emit pointsCleared();
}

// Adds seven days to the date, not 168 hours to the time, so the timer still aims at midnight when
// daylight saving changes during the week.
void WeeklyReset::scheduleNext()
{
    const auto now = m_clock.currentDateTime();
    const auto next = localMidnight(mondayOf(now.toLocalTime().date()).addDays(7));
    m_next = m_clock.after(now.msecsTo(next), [this] { due(); }, this);
}

// When the reset throws, scheduleNext is not reached, so the handler must arm the timer itself or
// no further reset would run.
void WeeklyReset::due()
{
    try {
        resetIfDue();
        scheduleNext();
    } catch (const DatabaseError &e) {
        qCWarning(lcWeeklyReset) << "weekly points not reset, database error:" << e.what();
        m_next = m_clock.after(RetryMs, [this] { due(); }, this);
    }
}

} // namespace velmorra::server

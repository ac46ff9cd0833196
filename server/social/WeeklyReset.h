#pragma once

#include "core/Clock.h"

#include <QObject>

namespace velmorra::server {

class Database;
class ProgressStore;

// Weekly points start again from zero every Monday at 00:00, server local
// time, on the clock. The week last reset is stored, so a server that was
// stopped across a Monday resets when it starts.
class WeeklyReset : public QObject {
    Q_OBJECT
public:
    static constexpr qint64 RetryMs = 60 * 1000; // after a database error

    // Resets at once when due; throws DatabaseError.
    WeeklyReset(Database &db, ProgressStore &progress, Clock &clock, QObject *parent = nullptr);

    // The Monday 00:00 local at or before `at`, in UTC.
    static QDateTime weekStart(const QDateTime &at);

signals:
    // Everyone's weekly points were set back to zero.
    void pointsCleared();

private:
    void resetIfDue();
    void scheduleNext();
    void due(); // the timer's: resets, or tries again after RetryMs

    Database &m_db;
    ProgressStore &m_progress;
    Clock &m_clock;
    TimerHandle m_next;
};

} // namespace velmorra::server

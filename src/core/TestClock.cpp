/*
 * Keeps wall time as a base plus the elapsed milliseconds, so advancing moves both together.
 */
#include "core/TestClock.h"

#include <limits>

namespace velmorra {

TestClock::TestClock(QObject *parent)
    : Clock(parent), m_wallBase(QDateTime(QDate(2026, 1, 1), QTime(12, 0), Qt::UTC))
{
}

QDateTime TestClock::currentDateTime() const
{
    return m_wallBase.addMSecs(m_now);
}

void TestClock::setCurrentDateTime(const QDateTime &utc)
{
    // currentDateTime adds the elapsed time back: with 5000 ms elapsed, the base lies 5 s before
    // `utc`.
    m_wallBase = utc.toUTC().addMSecs(-m_now);
}

void TestClock::advance(qint64 ms)
{
    const qint64 target = m_now + qMax<qint64>(0, ms);
    while (auto due = takeDue(target, std::numeric_limits<quint64>::max())) {
        // Set before the call, so the callback sees its own due time.
        m_now = due->at;
        due->fn();
    }
    m_now = target;
}

} // namespace velmorra

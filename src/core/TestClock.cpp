#include "core/TestClock.h"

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
    m_wallBase = utc.toUTC().addMSecs(-m_now);
}

void TestClock::advance(qint64 ms)
{
    const qint64 target = m_now + qMax<qint64>(0, ms);
    while (!m_queue.empty() && m_queue.begin()->first.first <= target) {
        auto node = m_queue.extract(m_queue.begin());
        m_now = node.key().first;
        node.mapped()();
    }
    m_now = target;
}

void TestClock::schedule(qint64 ms, std::function<void()> fire)
{
    m_queue.emplace(std::make_pair(m_now + ms, m_seq++), std::move(fire));
}

} // namespace velmorra

#pragma once

#include "core/Clock.h"

#include <map>

namespace velmorra {

// Virtual time for tests: nothing fires until `advance`, which runs every due
// callback in time order (ties in scheduling order), including callbacks
// scheduled while advancing.
class TestClock final : public Clock {
    Q_OBJECT
public:
    explicit TestClock(QObject *parent = nullptr);

    qint64 elapsed() const override { return m_now; }
    QDateTime currentDateTime() const override;

    void setCurrentDateTime(const QDateTime &utc);
    void advance(qint64 ms);
    int pending() const { return int(m_queue.size()); }

protected:
    void schedule(qint64 ms, std::function<void()> fire) override;

private:
    qint64 m_now = 0;
    quint64 m_seq = 0;
    QDateTime m_wallBase;
    std::map<std::pair<qint64, quint64>, std::function<void()>> m_queue;
};

} // namespace velmorra

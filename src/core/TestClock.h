#pragma once

#include "core/Clock.h"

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

protected:
    void earliestChanged(qint64) override {}

private:
    qint64 m_now = 0;
    QDateTime m_wallBase;
};

} // namespace velmorra

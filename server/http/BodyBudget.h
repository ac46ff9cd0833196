#pragma once

#include <QHash>
#include <QHostAddress>

namespace velmorra::server {

// The bytes that request bodies hold while they arrive, bounded for the whole
// server and for each client address: whoever reaches the port can declare
// large bodies and send them slowly, and must not take the server's memory.
class BodyBudget {
public:
    BodyBudget(qint64 ceiling, qint64 perAddress);

    // What one body holds of the budget, given back when released or gone.
    class Hold {
    public:
        Hold(BodyBudget &budget, const QHostAddress &address);
        ~Hold();
        Hold(const Hold &) = delete;
        Hold &operator=(const Hold &) = delete;

        // Brings the hold up to `bytes`; false, taking nothing, when that
        // would pass the address's share or the ceiling.
        bool growTo(qint64 bytes);
        void release();
        qint64 bytes() const { return m_bytes; }

    private:
        BodyBudget &m_budget;
        const QHostAddress m_address;
        qint64 m_bytes = 0;
    };

    qint64 held() const { return m_held; }
    qint64 heldBy(const QHostAddress &address) const;

private:
    const qint64 m_ceiling;
    const qint64 m_perAddress;
    qint64 m_held = 0;
    QHash<QHostAddress, qint64> m_heldByAddress; // only addresses that hold something
};

} // namespace velmorra::server

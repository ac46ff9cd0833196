#pragma once

#include <QHash>
#include <QHostAddress>
#include <QList>

#include <functional>
#include <set>
#include <utility>

namespace velmorra::server {

// The bytes that all HTTP connections hold together in the server: what
// their sockets have read ahead of the parser and the answers waiting to be
// written. Each connection states its share as it changes. Past half the
// ceiling, a connection that holds more than its even part of the ceiling,
// or whose client address does (of the addresses that hold connections), is
// answered no further (its request waits, read) until the sum is under half
// again or it holds less: many connections from a few addresses that ask
// once and never read would each be owed a whole answer; past the ceiling, connections that do not
// take their answers are closed until the sum is under it: those held back,
// longest first, then those holding the most. A connection that reads holds little (what the kernel has not
// yet taken of its answer), asks again only once it has taken it, and is
// never closed for the sum: many readers at once only stop being answered
// past half the ceiling while they hold, and what they hold drains as they
// read.
class ConnectionBudget {
public:
    explicit ConnectionBudget(qint64 ceiling);

    // One connection's share, given back when released or gone.
    class Share {
    public:
        // `shed` closes the connection at once, letting go of all it holds;
        // `resume` has a connection held back try again, later.
        Share(ConnectionBudget &budget, const QHostAddress &address, std::function<void()> shed,
              std::function<void()> resume);
        ~Share();
        Share(const Share &) = delete;
        Share &operator=(const Share &) = delete;

        // `unread`: the connection does not take the answers it is owed.
        void set(qint64 bytes, bool unread);
        // Whether the connection may take on more now; if not, it is
        // resumed once the sum falls under half the ceiling.
        bool mayTakeMore();
        // Whether all connections together hold past half the ceiling.
        bool pressed() const { return m_budget.m_held >= m_budget.m_ceiling / 2; }
        // Counted no more, and never shed: the connection is no longer this budget's.
        void release();
        qint64 bytes() const { return m_bytes; }

    private:
        friend class ConnectionBudget;
        ConnectionBudget &m_budget;
        const QHostAddress m_address;
        std::function<void()> m_shed;
        std::function<void()> m_resume;
        qint64 m_bytes = 0;
        bool m_unread = false;
        bool m_counted = true;
        bool m_heldBack = false;
    };

    qint64 held() const { return m_held; }
    qint64 ceiling() const { return m_ceiling; }

private:
    void take(Share &share);
    void settle();

    const qint64 m_ceiling;
    qint64 m_held = 0;
    qint64 m_shares = 0; // counted
    struct Address {
        qint64 held = 0;
        int shares = 0; // counted
    };
    QHash<QHostAddress, Address> m_addresses; // only addresses with a counted share
    QList<Share *> m_heldBack; // in the order they were held back
    std::set<std::pair<qint64, Share *>> m_unread; // shares that hold something and do not read, least first
    bool m_settling = false;
};

} // namespace velmorra::server

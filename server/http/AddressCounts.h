#pragma once

#include <QHash>
#include <QHostAddress>
#include <QSet>

#include <functional>
#include <map>

namespace velmorra::server {

// How many connections each client address holds, with the addresses in the
// order of what they hold, so that the one holding the most is found at
// once however many addresses there are.
class AddressCounts {
public:
    int held(const QHostAddress &address) const { return m_held.value(address); }
    void add(const QHostAddress &address);
    void remove(const QHostAddress &address);

    // Visits the addresses that hold more than `count`, those holding the
    // most first, until `visit` returns true; whether it did.
    bool visitHoldingMoreThan(int count, const std::function<bool(const QHostAddress &)> &visit) const;

private:
    void move(const QHostAddress &address, int from, int to);

    QHash<QHostAddress, int> m_held;            // only addresses that hold one
    std::map<int, QSet<QHostAddress>> m_byHeld; // by what they hold; no empty set
};

} // namespace velmorra::server

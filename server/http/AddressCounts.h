#pragma once

#include <QHash>
#include <QHostAddress>

namespace velmorra::server {

// How many connections each client address holds.
class AddressCounts {
public:
    int held(const QHostAddress &address) const { return m_held.value(address); }
    void add(const QHostAddress &address) { ++m_held[address]; }
    void remove(const QHostAddress &address);

private:
    QHash<QHostAddress, int> m_held; // only addresses that hold one
};

} // namespace velmorra::server

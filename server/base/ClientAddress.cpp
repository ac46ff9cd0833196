/*
 * Turns a socket's peer address into the one address that stands for its client.
 */
#include "base/ClientAddress.h"

#include <algorithm>

namespace velmorra::server {

QHostAddress clientAddress(const QHostAddress &peer)
{
    bool mapped = false;
    const auto ipv4 = peer.toIPv4Address(&mapped);
    if (mapped)
        return QHostAddress(ipv4);
    if (peer.protocol() != QAbstractSocket::IPv6Protocol)
        return peer;
    auto network = peer.toIPv6Address();
    // Clears the lower 8 of 16 bytes, keeping the network half.
    std::fill(network.c + 8, network.c + 16, quint8(0));
    return QHostAddress(network);
}

} // namespace velmorra::server

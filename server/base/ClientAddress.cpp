#include "base/ClientAddress.h"

namespace velmorra::server {

QHostAddress clientAddress(const QHostAddress &peer)
{
    bool mapped = false;
    const auto ipv4 = peer.toIPv4Address(&mapped);
    return mapped ? QHostAddress(ipv4) : peer;
}

} // namespace velmorra::server

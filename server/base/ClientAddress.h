#pragma once

#include <QHostAddress>
#include <QString>

namespace velmorra::server {

// One client, however its socket reached the server: an IPv4 client seen
// through an IPv6 socket is that IPv4 address.
QHostAddress clientAddress(const QHostAddress &peer);

// The same, as a key of the tables that count what one client does.
inline QString clientKey(const QHostAddress &peer)
{
    return clientAddress(peer).toString();
}

} // namespace velmorra::server

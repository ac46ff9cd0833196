#pragma once

#include <QHostAddress>
#include <QString>

namespace velmorra::server {

// One client, however its socket reached the server: an IPv4 client seen
// through an IPv6 socket is that IPv4 address, and an IPv6 client is its /64
// network, which one subscriber holds whole and may move about in at will.
QHostAddress clientAddress(const QHostAddress &peer);

// The same, as a key of the tables that count what one client does.
inline QString clientKey(const QHostAddress &peer)
{
    return clientAddress(peer).toString();
}

} // namespace velmorra::server

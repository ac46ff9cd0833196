#pragma once

#include <QHostAddress>
#include <QStringList>

#include <optional>

namespace velmorra::server {

struct ServerOptions {
    QHostAddress host = QHostAddress::LocalHost;
    quint16 port = 0;                       // 0: any free port
    QString databasePath = QStringLiteral(":memory:");
    int hashIterations = 100000;
    // Pseudos that a Facebook link finds, for tests and demos. Absent: the
    // token exchange with Facebook is refused, since Facebook is out of reach.
    std::optional<QStringList> facebookTestFriends;
    // A folder of GIFs that the GIF search serves. Absent: GIF search is off.
    std::optional<QString> gifFolder;
    // What request bodies may hold while they arrive, past which a request is
    // answered 503 and its connection closed.
    // Two photos at their 2 MiB cap, or 25 of the heaviest the app sends (158 KiB), at once from one address.
    qint64 bodyBytesPerAddress = 4 * 1024 * 1024;
    // Eight addresses at their full share: a flood of bodies adds about what the server holds at rest (25 MiB).
    qint64 bodyBytesInFlight = 32 * 1024 * 1024;
    // Connections one client address (an IPv6 /64) holds at once, WebSockets
    // included; past it a new one is answered 503 and closed, and so past
    // `connections` unless a silent or idle one, or one whose body trickles,
    // yields (HttpListener). One app window may hold 19 (its socket, and
    // three network managers of 6 each), 2 seen signed in at rest; its
    // widget holds none.
    // Every window of a machine shares 127.0.0.1: this leaves room for 13
    // windows at their most.
    int connectionsPerAddress = 256;
    // Descriptors the server keeps beside its connections: at rest it holds
    // 13 (the database with its WAL and shared memory, the listening socket,
    // pipes, event descriptors), and a socket turned away holds one briefly.
    static constexpr int DescriptorsBesideConnections = 64;
    // Connections the whole server holds at once, below the descriptors the
    // process may open; main sets it from its own limit. This default fits
    // the usual 1024.
    int connections = 1024 - DescriptorsBesideConnections;
};

} // namespace velmorra::server

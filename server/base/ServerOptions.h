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
};

} // namespace velmorra::server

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
};

} // namespace velmorra::server

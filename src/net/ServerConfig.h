#pragma once

#include <QUrl>

namespace velmorra {

class Defaults;

// Where the back end lives: built in, or the "server.baseURL" override, read
// on every use so a change applies to the next request.
namespace ServerConfig {
inline const QString overrideKey = QStringLiteral("server.baseURL");
QUrl builtInBaseUrl();
// The override counts when it is an absolute URL; plain http only for a
// loopback host, so passwords and tokens never cross a network in clear.
QUrl baseUrl(const Defaults &defaults);
bool isLoopbackHost(const QString &host);
} // namespace ServerConfig

} // namespace velmorra

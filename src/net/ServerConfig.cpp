/*
 * Resolves the back end's address on each call: an override from the defaults wins when it passes
 * the check in baseUrl(), and anything else falls back to the built-in URL.
 */
#include "net/ServerConfig.h"

#include "core/Defaults.h"

#include <QHostAddress>

namespace velmorra {

QUrl ServerConfig::builtInBaseUrl()
{
    return QUrl(QStringLiteral("https://api.velmorra.app"));
}

bool ServerConfig::isLoopbackHost(const QString &host)
{
    if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0)
        return true;
    const QHostAddress address(host);
    return !address.isNull() && address.isLoopback();
}

QUrl ServerConfig::baseUrl(const Defaults &defaults)
{
    const auto text = defaults.string(overrideKey);
    if (!text.isEmpty()) {
        const QUrl url(text, QUrl::StrictMode);
        const auto scheme = url.scheme().toLower();
        const bool usable = url.isValid() && !url.isRelative()
            && (scheme != QLatin1String("http") || isLoopbackHost(url.host()));
        if (usable)
            return url;
    }
    return builtInBaseUrl();
}

} // namespace velmorra

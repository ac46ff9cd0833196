/*
 * Runs a browser sign-in by registering a handler for the callback scheme, opening the page and
 * passing matching URLs on until end() unregisters it.
 */
#include "net/WebAuthSession.h"

#include <QDesktopServices>

namespace velmorra {

BrowserWebAuthSession::~BrowserWebAuthSession()
{
    end();
}

void BrowserWebAuthSession::start(const QUrl &url, const QString &callbackScheme, Handler handler)
{
    end();
    m_scheme = callbackScheme;
    m_handler = std::move(handler);
    QDesktopServices::setUrlHandler(m_scheme, this, "handleUrl");
    if (!QDesktopServices::openUrl(url)) {
        // Moved out first because end() clears m_handler; the session is already closed when the
        // failure is reported.
        auto failed = std::move(m_handler);
        end();
        failed({Result::Kind::failed, {}, 0, {}});
    }
}

void BrowserWebAuthSession::end()
{
    if (!m_scheme.isEmpty())
        QDesktopServices::unsetUrlHandler(m_scheme);
    m_scheme.clear();
    m_handler = nullptr;
}

void BrowserWebAuthSession::handleUrl(const QUrl &url)
{
    if (m_handler && url.scheme().compare(m_scheme, Qt::CaseInsensitive) == 0)
        m_handler({Result::Kind::callback, url, 0, {}});
}

} // namespace velmorra

#pragma once

#include <QObject>
#include <QUrl>

#include <functional>

namespace velmorra {

// A sign-in page shown outside the app whose end comes back as a URL with
// the app's own scheme.
class WebAuthSession {
public:
    struct Result {
        enum class Kind { callback, cancelled, failed };
        Kind kind = Kind::cancelled;
        QUrl url;           // callback only
        int errorCode = 0;  // failed only; 1 is a login the user cancelled
        QString errorText;  // failed only; empty when the failure has no description
    };
    using Handler = std::function<void(const Result &)>;

    virtual ~WebAuthSession() = default;
    // Opens `url`. `handler` gets every callback URL with `callbackScheme`
    // until end(), or one cancellation or failure.
    virtual void start(const QUrl &url, const QString &callbackScheme, Handler handler) = 0;
    // Stops delivering; the page itself may stay open.
    virtual void end() = 0;
};

// The desktop's system browser. Nothing reports that its window was closed,
// so the user cancels from the app (FacebookLink::cancelLogin). The app hands
// URLs of the callback scheme to `handleUrl`, the slot registered here with
// QDesktopServices (and fed by whatever receives the scheme from the system).
class BrowserWebAuthSession final : public QObject, public WebAuthSession {
    Q_OBJECT
public:
    using QObject::QObject;
    ~BrowserWebAuthSession() override;

    void start(const QUrl &url, const QString &callbackScheme, Handler handler) override;
    void end() override;

public slots:
    void handleUrl(const QUrl &url);

private:
    QString m_scheme;
    Handler m_handler;
};

} // namespace velmorra

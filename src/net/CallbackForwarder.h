#pragma once

#include <QObject>
#include <QUrl>

class QLocalServer;

namespace velmorra {

// The desktop opens a callback URL (the Facebook login's end) by starting a
// second app process; that process hands the URL to the app already running
// through a local socket in the user's private runtime folder, then exits.
class CallbackForwarder : public QObject {
    Q_OBJECT
public:
    explicit CallbackForwarder(QString serverName = defaultServerName(), QObject *parent = nullptr);
    ~CallbackForwarder() override;

    static QString defaultServerName();

    // Starts receiving; false when another running app already receives.
    bool listen();
    // True when a running app took `url`.
    static bool forward(const QUrl &url, const QString &serverName = defaultServerName(), int timeoutMs = 2000);

    static constexpr qsizetype maxUrlBytes = 8 * 1024;

signals:
    void received(const QUrl &url);

private:
    QString m_name;
    QLocalServer *m_server = nullptr;
};

} // namespace velmorra

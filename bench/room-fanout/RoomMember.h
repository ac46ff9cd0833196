#pragma once

#include "games/GameMode.h"

#include <QJsonValue>
#include <QList>
#include <QNetworkAccessManager>
#include <QObject>
#include <QUrl>
#include <QWebSocket>

#include <qcoro/qcorotask.h>

// Ends the bench at once: other members' coroutines are still waiting on
// replies, which must not resume into a run being torn down.
[[noreturn]] void fail(const QString &why);

// One player of the fan-out bench, as one app is to the server: an account
// signed up over HTTP, one realtime socket opened with its bearer token, a
// seat in a room and the lobby's ready switch. An answer the bench does not
// expect ends it.
class RoomMember : public QObject {
    Q_OBJECT
public:
    // What the member's ready toggles met.
    struct Toggles {
        qint64 accepted = 0;
        qint64 refused = 0; // 429: over the server's limit of actions per user
        qint64 skipped = 0; // due while the previous one was still unanswered
        QList<qint64> roundTripsUs; // of the accepted ones
    };

    RoomMember(QNetworkAccessManager &http, const QUrl &server, QObject *parent = nullptr);

    // The coroutines take their arguments by value: they run on after the
    // caller's temporaries are gone.
    QCoro::Task<> signUp(QString pseudo);
    // Returns once the server has greeted the socket.
    QCoro::Task<> openSocket();
    // Hosts a private room of `players` seats and returns its code.
    QCoro::Task<QString> createRoom(velmorra::GameMode game, int players);
    QCoro::Task<> join(QString code);

    // Turns the ready switch over, unless the previous turn is unanswered.
    void toggleReady();

    qint64 roomFrames() const { return m_roomFrames; }
    bool isConnected() const { return m_socket.state() == QAbstractSocket::ConnectedState; }
    const Toggles &toggles() const { return m_toggles; }

signals:
    void greeted();

private:
    QNetworkRequest request(const QString &path) const;
    QCoro::Task<QJsonValue> post(QString path, QJsonObject body);
    void frameReceived(const QString &text);

    QNetworkAccessManager &m_http;
    QUrl m_server;
    QByteArray m_token;
    QWebSocket m_socket;
    bool m_greeted = false;
    qint64 m_roomFrames = 0;
    QString m_room;
    bool m_ready = false;
    bool m_toggling = false;
    Toggles m_toggles;
};

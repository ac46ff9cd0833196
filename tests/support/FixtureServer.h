#pragma once

#include <QHttpServer>
#include <QList>
#include <QObject>
#include <QUrl>

#include <functional>
#include <optional>

// A local HTTP server on 127.0.0.1, port chosen by the system, that answers
// what the test scripted and records every request it received.
class FixtureServer : public QObject {
    Q_OBJECT
public:
    struct Request {
        QString method;
        QString path;       // as sent, percent-encoding kept
        QString query;      // as sent, without "?"
        QList<QPair<QByteArray, QByteArray>> headers;
        QByteArray body;
        QByteArray header(const QByteArray &name) const; // case-insensitive, empty when absent
        bool hasHeader(const QByteArray &name) const;
    };
    struct Reply {
        int status = 200;
        QByteArray body;
        QList<QPair<QByteArray, QByteArray>> headers;
    };
    using Handler = std::function<Reply(const Request &)>;

    explicit FixtureServer(QObject *parent = nullptr);

    QUrl baseUrl() const; // "http://127.0.0.1:<port>/"
    quint16 port() const { return m_port; }

    // Replies are used in order; once they run out, the handler answers (404
    // with an empty body when none is set).
    void enqueue(Reply reply);
    void enqueue(int status, const QByteArray &body, QList<QPair<QByteArray, QByteArray>> headers = {});
    void setHandler(Handler handler) { m_handler = std::move(handler); }

    // The next request is recorded but left unanswered until answerHeld(), so
    // that a test can act while its reply is on the way.
    void holdNext() { m_holdNext = true; }
    bool holding() const { return m_held.has_value(); }
    void answerHeld(int status, const QByteArray &body);

    QList<Request> requests;

private:
    static void respond(QHttpServerResponder &responder, const Reply &reply);

    QHttpServer m_server;
    quint16 m_port = 0;
    QList<Reply> m_queue;
    Handler m_handler;
    bool m_holdNext = false;
    std::optional<QHttpServerResponder> m_held; // after m_server: goes first
};

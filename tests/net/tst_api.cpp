/*
 * Drives Api over real HTTP on the local machine and checks the URLs, headers and bodies it sends
 * and the ApiError it makes of bad replies, redirects, dropped connections and oversized bodies. A
 * test queues replies or sets a handler on a FixtureServer, or uses a RawPeer where the exact
 * bytes and the moment of closing matter. It then points a Defaults at that server through
 * ServerConfig::overrideKey and awaits the call. Tests on the shared server and api rely on init()
 * to reset the log and the override, while the others build a Defaults and an Api of their own.
 */
#include "AwaitTask.h"
#include "FixtureServer.h"
#include "core/Defaults.h"
#include "net/Api.h"
#include "net/ServerConfig.h"

#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

#include <memory>

using namespace velmorra;

// Lets ApiError be stored in a QVariant, which the addColumn and QFETCH calls of the data-driven
// tests need. The macro has to stand at global scope, outside the namespaces.
Q_DECLARE_METATYPE(ApiError)

namespace {
// Waits for the task and turns a thrown ApiError into a return value, so that a test can compare
// it with the one in its data row. An exception of another type passes through to the caller.
ApiError failureOf(QCoro::Task<QJsonValue> task)
{
    try {
        awaitTask(std::move(task));
    } catch (const ApiError &error) {
        return error;
    }
    // Marks a call that succeeded. The rows that expect a reply to be read build this same value
    // by hand, so its kind, text and empty last field must stay the same in all of them.
    return ApiError{ApiError::Kind::server, QStringLiteral("no failure"), {}};
}

// The decoder handed to sendDecoded and sendDecodedOrNull. It needs an object with a date under
// "at", so a bare null gives it nothing to decode.
QDateTime decodeStamp(const QJsonValue &value)
{
    return JsonReader(value).date(QStringLiteral("at"));
}

// {"error":"big","message":"aa…"} of exactly `size` bytes, and its message.
const QByteArray paddedHead(R"({"error":"big","message":")");
const QByteArray paddedTail(R"("})");
// Fills what the fixed parts leave over. The head takes 26 bytes and the tail 2, so a size of 100
// gives 72 letters. Below 28 there is no filler, and the reply comes out longer than asked for.
QString paddedMessage(qint64 size)
{
    return QString(size - paddedHead.size() - paddedTail.size(), QLatin1Char('a'));
}
// The letter a is one byte in Latin-1, so characters and bytes count the same and the total
// matches the size exactly.
QByteArray paddedReply(qint64 size)
{
    return paddedHead + paddedMessage(size).toLatin1() + paddedTail;
}

// A bare HTTP/1.1 peer on 127.0.0.1 that reads each request whole, notes its
// method, then either drops the connection without a byte of answer, or
// writes `answer` and keeps the connection open (stream) or closes it (cut).
class RawPeer : public QObject {
public:
    enum class Then { drop, stream, cut };

    explicit RawPeer(Then then, QByteArray answer = {}) : m_then(then), m_answer(std::move(answer))
    {
        // With no port given, the system picks a free one. base() reads it back, so several peers
        // can run without clashing.
        m_server.listen(QHostAddress::LocalHost);
        QObject::connect(&m_server, &QTcpServer::newConnection, this, [this] {
            while (auto *socket = m_server.nextPendingConnection()) {
                // Each connection gets its own buffer, because a request may arrive in several
                // pieces. The lambda holds the shared pointer, so the buffer lives as long as the
                // socket's signal connection does.
                auto received = std::make_shared<QByteArray>();
                QObject::connect(socket, &QTcpSocket::readyRead, socket,
                                 [this, socket, received] { read(socket, *received); });
            }
        });
    }

    QString base() const { return QStringLiteral("http://127.0.0.1:%1/").arg(m_server.serverPort()); }

    // One entry for each request that arrived in full, over all connections, so a request that is
    // sent again shows up as a second entry.
    QStringList methods;

private:
    // Called on each readyRead. It returns early until the head and the whole announced body are
    // there, then notes the method and answers once.
    void read(QTcpSocket *socket, QByteArray &received)
    {
        received += socket->readAll();
        const auto headEnd = received.indexOf("\r\n\r\n");
        if (headEnd < 0)
            return;
        // Stays 0 when the request has no Content-Length header, as a GET does, and the request is
        // then complete at the blank line.
        qint64 length = 0;
        // Splitting on the line feed leaves a carriage return at the end of each line, which
        // trimmed() removes before the number is read. The header name and its colon take the 15
        // characters that mid() skips.
        for (const auto &line : received.left(headEnd).split('\n'))
            if (line.toLower().startsWith("content-length:"))
                length = line.mid(15).trimmed().toLongLong();
        // The 4 is the blank-line separator after the head. With the head ending at 120 and a
        // length of 16, nothing is answered before 140 bytes have come in.
        if (received.size() < headEnd + 4 + length)
            return;
        // The request line begins with the method, so the text up to the first space is enough.
        methods << QString::fromLatin1(received.left(received.indexOf(' ')));
        // A further request on the same connection must start with an empty buffer, or the old
        // head would be parsed again.
        received.clear();
        // For a dropped connection the answer is empty, so nothing is written before the close.
        // disconnectFromHost() sends pending bytes first, which means a cut answer still leaves in
        // full.
        socket->write(m_answer);
        if (m_then != Then::stream)
            socket->disconnectFromHost();
    }

    QTcpServer m_server;
    Then m_then;
    QByteArray m_answer;
};
} // namespace

class TestApi : public QObject {
    Q_OBJECT

    Defaults defaults;
    FixtureServer server;
    // Must be declared after defaults, since members are built in that order. init() sets the
    // override only later, so the tests count on api seeing a value that is written after its
    // construction.
    Api api{defaults};

private slots:
    // Qt Test calls this before each test function and each data row. Clearing the log is what
    // lets the tests read requests[0] and compare the size with 1.
    void init()
    {
        server.requests.clear();
        defaults.setValue(ServerConfig::overrideKey, server.baseUrl().toString());
    }

    // An override is used only if it is a usable URL that is either https or plain http to this
    // machine. The other rows, among them a LAN address over http, fall back to the built-in URL.
    void baseUrl_data()
    {
        // The column holds a QJsonValue and not a string so that the first row can pass Undefined,
        // which differs from an empty string.
        QTest::addColumn<QJsonValue>("override");
        QTest::addColumn<QString>("expected");
        const auto builtIn = ServerConfig::builtInBaseUrl().toString();
        QTest::newRow("absent") << QJsonValue(QJsonValue::Undefined) << builtIn;
        QTest::newRow("empty") << QJsonValue(QString()) << builtIn;
        QTest::newRow("not a url") << QJsonValue(QStringLiteral("::not a url::")) << builtIn;
        QTest::newRow("https elsewhere") << QJsonValue(QStringLiteral("https://example.org/api"))
                                         << QStringLiteral("https://example.org/api");
        QTest::newRow("http on loopback") << QJsonValue(QStringLiteral("http://127.0.0.1:8080/"))
                                          << QStringLiteral("http://127.0.0.1:8080/");
        QTest::newRow("http on localhost") << QJsonValue(QStringLiteral("http://localhost:9/"))
                                           << QStringLiteral("http://localhost:9/");
        QTest::newRow("http elsewhere is refused") << QJsonValue(QStringLiteral("http://example.org/"))
                                                   << builtIn;
        QTest::newRow("http on a LAN address is refused") << QJsonValue(QStringLiteral("http://192.168.1.2/"))
                                                          << builtIn;
    }
    void baseUrl()
    {
        QFETCH(QJsonValue, override);
        QFETCH(QString, expected);
        Defaults local;
        local.setValue(ServerConfig::overrideKey, override);
        QCOMPARE(ServerConfig::baseUrl(local).toString(), expected);
    }

    // The path is appended to the path of the base with exactly one slash between them, whether or
    // not the base ends in one. A slash at the end of the request path is kept.
    void requestUrl_data()
    {
        QTest::addColumn<QString>("base");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("expected");
        QTest::newRow("plain") << "https://h.example" << "auth/signin" << "https://h.example/auth/signin";
        QTest::newRow("base keeps its path") << "https://h.example/api" << "auth/signin"
                                             << "https://h.example/api/auth/signin";
        QTest::newRow("base path with slash") << "https://h.example/api/" << "me" << "https://h.example/api/me";
        QTest::newRow("trailing slash kept") << "https://h.example" << "messages/" << "https://h.example/messages/";
        // An empty query leaves no trace: the question mark goes too.
        QTest::newRow("question mark at end") << "https://h.example" << "gifs?" << "https://h.example/gifs";
        // The escape must pass through unchanged. Decoded to a bare plus sign, it could be read as
        // a space by a server that parses the query as form data.
        QTest::newRow("query as given") << "https://h.example" << "users/search?q=a%2Bb"
                                        << "https://h.example/users/search?q=a%2Bb";
        QTest::newRow("second mark stays in query") << "https://h.example" << "a?b?c" << "https://h.example/a?b?c";
        // When the path brings no query, that of the base is kept and moves behind the joined
        // path.
        QTest::newRow("base query without one") << "https://h.example/?v=1" << "me" << "https://h.example/me?v=1";
        QTest::newRow("space encoded") << "https://h.example" << "a b" << "https://h.example/a%20b";
    }
    void requestUrl()
    {
        QFETCH(QString, base);
        QFETCH(QString, path);
        QFETCH(QString, expected);
        Defaults local;
        local.setValue(ServerConfig::overrideKey, base);
        Api localApi(local);
        // FullyEncoded is needed to see the escapes. The default form of toString() would show %20
        // as a plain space.
        QCOMPARE(localApi.url(path).toString(QUrl::FullyEncoded), expected);
    }

    // The value holds a slash, a dot-dot step, a question mark and a hash. Left as they are, they
    // would add segments, climb a level, start a query and cut off the rest, "/join" included.
    // Api::segment escapes the separators, and the dots may stay because between escaped slashes
    // they no longer form a segment.
    void pathValuesStayOneSegment()
    {
        server.enqueue(200, "{}");
        awaitTask(api.send(QStringLiteral("POST"),
                           QStringLiteral("rooms/") + Api::segment(QStringLiteral("12/../x?y#z")) + QStringLiteral("/join"),
                           QJsonObject()));
        QCOMPARE(server.requests.size(), 1);
        QCOMPARE(server.requests[0].path, QStringLiteral("/rooms/12%2F..%2Fx%3Fy%23z/join"));
        QCOMPARE(server.requests[0].query, QString());
    }

    // Stricter than URL syntax asks for: the dot, underscore, hyphen and tilde are escaped as
    // well. Other text is escaped byte by byte in UTF-8, so é becomes the two escapes %C3%A9.
    void queryValueEncodesEveryByteButLettersAndDigits()
    {
        QCOMPARE(Api::queryValue(QStringLiteral("jean.dupont_2-~")), QStringLiteral("jean%2Edupont%5F2%2D%7E"));
        QCOMPARE(Api::queryValue(QStringLiteral("Zoé+")), QStringLiteral("Zo%C3%A9%2B"));
    }

    void headersAndBodies_data()
    {
        QTest::addColumn<QString>("method");
        QTest::addColumn<bool>("withBody");
        QTest::addColumn<bool>("withToken");
        QTest::newRow("GET with token") << "GET" << false << true;
        QTest::newRow("GET without token") << "GET" << false << false;
        QTest::newRow("DELETE") << "DELETE" << false << true;
        QTest::newRow("POST empty body") << "POST" << true << true;
        QTest::newRow("PATCH") << "PATCH" << true << false;
    }
    void headersAndBodies()
    {
        QFETCH(QString, method);
        QFETCH(bool, withBody);
        QFETCH(bool, withToken);
        // The reply has to be a JSON value even though the test ignores it, because a 200 with an
        // empty body makes send() fail.
        server.enqueue(200, "{}");
        // No body and an empty object are different cases. The first sends neither content nor
        // Content-Type, the second sends "{}" with the JSON type.
        std::optional<QJsonObject> body;
        if (withBody)
            body = QJsonObject();
        // Without a token the Authorization header must be missing altogether, not merely empty.
        std::optional<QString> token;
        if (withToken)
            token = QStringLiteral("t0k");
        awaitTask(api.send(method, QStringLiteral("me"), body, token));
        const auto &request = server.requests.at(0);
        QCOMPARE(request.method, method);
        QCOMPARE(request.header("Accept"), QByteArray("application/json"));
        QCOMPARE(request.hasHeader("Authorization"), withToken);
        if (withToken)
            QCOMPARE(request.header("Authorization"), QByteArray("Bearer t0k"));
        QCOMPARE(request.hasHeader("Content-Type"), withBody);
        if (withBody) {
            QCOMPARE(request.header("Content-Type"), QByteArray("application/json"));
            QCOMPARE(request.body, QByteArray("{}"));
        } else {
            QVERIFY(request.body.isEmpty());
        }
    }

    // A success status still needs a body that parses as JSON. The code "unauthorized" gives the
    // unauthorized error whatever the failing status and message. Otherwise an error body needs
    // both a code and a message to become a server error. Failing that, a 401 counts as
    // unauthorized and another status as unexpected.
    void failures_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<ApiError>("expected");
        // Even a 204, which has no body by definition, is a failure here, since send() has no JSON
        // value to return.
        QTest::newRow("204") << 204 << QByteArray() << ApiError::unexpected();
        QTest::newRow("200 empty") << 200 << QByteArray() << ApiError::unexpected();
        QTest::newRow("200 not json") << 200 << QByteArray("<html>") << ApiError::unexpected();
        QTest::newRow("401 unreadable") << 401 << QByteArray("nope") << ApiError::unauthorized();
        QTest::newRow("401 no message") << 401 << QByteArray(R"({"error":"x"})") << ApiError::unauthorized();
        // A readable code and message win over the 401 status, so the user sees the server's
        // reason and not the text about an expired session.
        QTest::newRow("401 other code") << 401 << QByteArray(R"({"error":"banned","message":"Non."})")
                                        << ApiError::server("banned", "Non.");
        QTest::newRow("403 unauthorized code") << 403 << QByteArray(R"({"error":"unauthorized","message":"x"})")
                                               << ApiError::unauthorized();
        QTest::newRow("500 unauthorized code") << 500 << QByteArray(R"({"error":"unauthorized","message":""})")
                                               << ApiError::unauthorized();
        QTest::newRow("500 html") << 500 << QByteArray("<html></html>") << ApiError::unexpected();
        QTest::newRow("400 error without message") << 400 << QByteArray(R"({"error":"bad"})")
                                                   << ApiError::unexpected();
        QTest::newRow("409 server error") << 409 << QByteArray(R"({"error":"pseudoTaken","message":"Pris."})")
                                          << ApiError::server("pseudoTaken", "Pris.");
        QTest::newRow("case of the code matters") << 400 << QByteArray(R"({"error":"Unauthorized","message":"m"})")
                                                  << ApiError::server("Unauthorized", "m");
        // JSON knows no \i escape. The object is otherwise well formed, so this row fails if the
        // parser lets unknown escapes through.
        QTest::newRow("200 with an unknown escape") << 200 << QByteArray(R"({"pseudo":"al\ice"})")
                                                    << ApiError::unexpected();
        // This is not a raw string literal, so \t puts a real tab into the message. JSON allows
        // control characters in strings only in escaped form, so the whole body is refused, code
        // and message included.
        QTest::newRow("409 with a raw tab in its message") << 409
                                                           << QByteArray("{\"error\":\"pseudoTaken\",\"message\":\"Pris.\t\"}")
                                                           << ApiError::unexpected();
    }
    void failures()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(ApiError, expected);
        server.enqueue(status, body);
        QCOMPARE(failureOf(api.send(QStringLiteral("GET"), QStringLiteral("me"))), expected);
    }

    // A reply may be a bare JSON value and not only an object or array. The second half compares
    // the two decoding calls on null: sendDecodedOrNull returns nullopt for it, while sendDecoded
    // fails.
    void fragmentReplies()
    {
        server.enqueue(200, "null");
        QVERIFY(awaitTask(api.send(QStringLiteral("GET"), QStringLiteral("me"))).isNull());
        server.enqueue(200, "true");
        QCOMPARE(awaitTask(api.send(QStringLiteral("GET"), QStringLiteral("me"))), QJsonValue(true));

        server.enqueue(200, "null");
        const auto orNull = awaitTask(api.sendDecodedOrNull(QStringLiteral("GET"), QStringLiteral("me"), std::nullopt,
                                                            std::nullopt, decodeStamp));
        QCOMPARE(orNull, std::nullopt);

        server.enqueue(200, "null");
        // Stays false both when nothing is thrown and when the error is of another kind, so the
        // check after the block catches either case.
        bool unexpected = false;
        try {
            awaitTask(api.sendDecoded(QStringLiteral("GET"), QStringLiteral("me"), std::nullopt, std::nullopt,
                                      decodeStamp));
        } catch (const ApiError &error) {
            unexpected = error.kind == ApiError::Kind::unexpected;
        }
        QVERIFY(unexpected);
    }

    void replyDates_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QDateTime>("expected"); // invalid: the reply is unexpected
        // The instant that the accepted rows share, in UTC. The fractional row adds 250 ms to it.
        const QDateTime at(QDate(2026, 3, 12), QTime(8, 30, 5), Qt::UTC);
        QTest::newRow("fractional") << QByteArray(R"({"at":"2026-03-12T08:30:05.250Z"})") << at.addMSecs(250);
        QTest::newRow("whole seconds") << QByteArray(R"({"at":"2026-03-12T08:30:05Z"})") << at;
        // 10:30:05 at two hours ahead of UTC is 08:30:05 UTC, the same instant, and QDateTime
        // compares instants.
        QTest::newRow("offset") << QByteArray(R"({"at":"2026-03-12T10:30:05+02:00"})") << at;
        // Without a zone the text does not name one instant, so it is refused and not read as
        // local time.
        QTest::newRow("no zone") << QByteArray(R"({"at":"2026-03-12T08:30:05"})") << QDateTime();
        QTest::newRow("bare date") << QByteArray(R"({"at":"2026-03-12"})") << QDateTime();
        QTest::newRow("number") << QByteArray(R"({"at":1700000000})") << QDateTime();
    }
    // Each branch first checks that the row meant to end there. Without these checks a date that
    // should be refused could decode, or a good one could fail, without a clear message.
    void replyDates()
    {
        QFETCH(QByteArray, body);
        QFETCH(QDateTime, expected);
        server.enqueue(200, body);
        try {
            const auto at = awaitTask(
                api.sendDecoded(QStringLiteral("GET"), QStringLiteral("me"), std::nullopt, std::nullopt, decodeStamp));
            QVERIFY(expected.isValid());
            QCOMPARE(at, expected);
        } catch (const ApiError &error) {
            QVERIFY(!expected.isValid());
            QCOMPARE(error, ApiError::unexpected());
        }
    }

    void unreachableServerIsOffline()
    {
        // Listening for a moment yields a free port number. Once the probe is closed nobody
        // listens there, so the connection is refused and no HTTP reply ever comes.
        QTcpServer probe;
        QVERIFY(probe.listen(QHostAddress::LocalHost));
        const auto port = probe.serverPort();
        probe.close();
        Defaults local;
        local.setValue(ServerConfig::overrideKey, QStringLiteral("http://127.0.0.1:%1/").arg(port));
        Api localApi(local);
        QCOMPARE(failureOf(localApi.send(QStringLiteral("GET"), QStringLiteral("me"))), ApiError::offline());
    }

    void aWriteGoesOutOnceWhenItsConnectionDrops_data()
    {
        QTest::addColumn<QString>("method");
        QTest::addColumn<bool>("withBody");
        QTest::newRow("POST") << "POST" << true;
        QTest::newRow("PATCH") << "PATCH" << true;
        QTest::newRow("PUT") << "PUT" << true;
        QTest::newRow("DELETE") << "DELETE" << false;
    }
    // The peer reads the request whole before it hangs up, so a real server might already have
    // acted on it. Sending it again could post a message twice, which is why the failure is
    // reported and not retried.
    void aWriteGoesOutOnceWhenItsConnectionDrops()
    {
        QFETCH(QString, method);
        QFETCH(bool, withBody);
        RawPeer peer(RawPeer::Then::drop);
        Defaults local;
        local.setValue(ServerConfig::overrideKey, peer.base());
        Api localApi(local);
        std::optional<QJsonObject> body;
        if (withBody)
            body = QJsonObject{{"text", "Salut"}};
        QCOMPARE(failureOf(localApi.send(method, QStringLiteral("messages/7"), body, QStringLiteral("t"))),
                 ApiError::offline());
        // Comparing the whole list checks the number of requests and the method in one go.
        QCOMPARE(peer.methods, QStringList{method});
    }

    // A write that the server sends elsewhere on its own origin is sent
    // there again, body and method as they were.
    void aWriteFollowsARedirectOnItsOrigin_data()
    {
        QTest::addColumn<QString>("method");
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("absolute"); // the Location as a whole URL, else a path
        // 307 and 308 are the redirect statuses that oblige a client to keep method and body. The
        // rows mix them with both forms of Location.
        QTest::newRow("POST 307") << "POST" << 307 << false;
        QTest::newRow("POST 308") << "POST" << 308 << true;
        QTest::newRow("PATCH 307") << "PATCH" << 307 << true;
        QTest::newRow("PUT 308") << "PUT" << 308 << false;
        QTest::newRow("DELETE 307") << "DELETE" << 307 << false;
    }
    void aWriteFollowsARedirectOnItsOrigin()
    {
        QFETCH(QString, method);
        QFETCH(int, status);
        QFETCH(bool, absolute);
        FixtureServer moving;
        Defaults local;
        local.setValue(ServerConfig::overrideKey, moving.baseUrl().toString());
        Api localApi(local);
        const QByteArray moved = absolute ? moving.baseUrl().resolved(QUrl("v2/messages/7")).toEncoded()
                                          : QByteArray("/v2/messages/7");
        // Replies are used in the order they are queued: the first request gets the redirect and
        // the one that follows it gets the object.
        moving.enqueue(status, {}, {{"Location", moved}});
        moving.enqueue(200, R"({"id":"m1"})");
        std::optional<QJsonObject> body;
        if (method != QLatin1String("DELETE"))
            body = QJsonObject{{"text", "Salut"}};
        QJsonValue reply;
        try {
            reply = awaitTask(localApi.send(method, QStringLiteral("messages/7"), body, QStringLiteral("t")));
        } catch (const ApiError &error) {
            // Reports the error's text in the test log, where an escaping exception would not show
            // it.
            QFAIL(qPrintable(QStringLiteral("failed with: ") + error.text()));
        }
        QCOMPARE(reply, QJsonValue(QJsonObject{{"id", "m1"}}));
        QCOMPARE(moving.requests.size(), 2);
        const auto &first = moving.requests[0];
        const auto &second = moving.requests[1];
        QCOMPARE(first.path, QStringLiteral("/messages/7"));
        QCOMPARE(second.path, QStringLiteral("/v2/messages/7"));
        QCOMPARE(second.method, method);
        // The second request has to be complete in itself: same body, token and content type. For
        // DELETE both bodies are empty.
        QCOMPARE(second.body, first.body);
        QCOMPARE(second.body, body ? QByteArray(R"({"text":"Salut"})") : QByteArray());
        QCOMPARE(second.header("Authorization"), QByteArray("Bearer t"));
        QCOMPARE(second.header("Content-Type"), first.header("Content-Type"));
    }

    // A write is never sent to another origin, and a redirect that goes on
    // and on ends after a few hops; both are answers the app did not expect.
    void aWriteRedirectedAwayOrInALoopIsUnexpected()
    {
        // Both servers run on the same host but on different ports, and the port is part of an
        // origin, so they count as two origins.
        FixtureServer moving;
        FixtureServer elsewhere;
        Defaults local;
        local.setValue(ServerConfig::overrideKey, moving.baseUrl().toString());
        Api localApi(local);
        // Queued although it must not be used: if the redirect were followed, the call would
        // succeed and the comparison would show it.
        elsewhere.enqueue(200, "{}");
        moving.enqueue(307, {}, {{"Location", elsewhere.baseUrl().resolved(QUrl("messages/7")).toEncoded()}});
        QCOMPARE(failureOf(localApi.send(QStringLiteral("POST"), QStringLiteral("messages/7"), QJsonObject(),
                                         QStringLiteral("t"))),
                 ApiError::unexpected());
        QCOMPARE(moving.requests.size(), 1);
        QVERIFY(elsewhere.requests.isEmpty());

        // The first half left one request in the log, which would upset the count below.
        moving.requests.clear();
        moving.setHandler([](const FixtureServer::Request &request) {
            // Reads the hop from the last path segment, so /loop/3 is sent on to /loop/4. No
            // address comes up twice, so only a limit on the number of hops can end the chain.
            const int hop = request.path.section(QLatin1Char('/'), -1).toInt();
            return FixtureServer::Reply{308, {}, {{"Location", "/loop/" + QByteArray::number(hop + 1)}}};
        });
        QCOMPARE(failureOf(localApi.send(QStringLiteral("PATCH"), QStringLiteral("loop/0"), QJsonObject{{"a", 1}},
                                         QStringLiteral("t"))),
                 ApiError::unexpected());
        // The first request is not a redirect, hence the 1: the server sees loop/0 and then one
        // request for each redirect followed.
        QCOMPARE(moving.requests.size(), 1 + Api::maxRedirects);
        for (const auto &request : std::as_const(moving.requests)) {
            QCOMPARE(request.method, QStringLiteral("PATCH"));
            QCOMPARE(request.body, QByteArray(R"({"a":1})"));
        }
    }

    // A read follows a redirect on its own origin; one to another origin is
    // not followed, so the token goes nowhere else. (A read may go out twice
    // when its connection drops: the peer answers by path.)
    void aReadIsRedirectedOnlyOnItsOrigin()
    {
        FixtureServer moving;
        FixtureServer elsewhere;
        Defaults local;
        local.setValue(ServerConfig::overrideKey, moving.baseUrl().toString());
        Api localApi(local);
        // The handler captures this by reference, so the assignment further down changes where /me
        // redirects without a new handler.
        QByteArray away = "/v2/me";
        moving.setHandler([&away](const FixtureServer::Request &request) {
            if (request.path == QLatin1String("/me"))
                return FixtureServer::Reply{302, {}, {{"Location", away}}};
            return FixtureServer::Reply{200, R"({"pseudo":"Zoé"})", {}};
        });
        QJsonValue reply;
        try {
            reply = awaitTask(localApi.send(QStringLiteral("GET"), QStringLiteral("me"), std::nullopt, QStringLiteral("t")));
        } catch (const ApiError &error) {
            QFAIL(qPrintable(QStringLiteral("failed with: ") + error.text()));
        }
        QCOMPARE(reply, QJsonValue(QJsonObject{{"pseudo", "Zoé"}}));
        // Looks at the last request and not at a fixed index, since a repeated read would shift
        // the positions.
        QCOMPARE(moving.requests.last().path, QStringLiteral("/v2/me"));
        QCOMPARE(moving.requests.last().header("Authorization"), QByteArray("Bearer t"));

        elsewhere.enqueue(200, "{}");
        away = elsewhere.baseUrl().resolved(QUrl("me")).toEncoded();
        QCOMPARE(failureOf(localApi.send(QStringLiteral("GET"), QStringLiteral("me"), std::nullopt, QStringLiteral("t"))),
                 ApiError::unexpected());
        QVERIFY(elsewhere.requests.isEmpty());
    }

    // A read that the server sends round in a loop, or on and on, reached
    // the server each time: the answer is not what the app expects, and the
    // network is not to blame.
    void aReadRedirectedInALoopIsUnexpected_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("toItself"); // else to a new place each hop
        QTest::newRow("302 to itself") << 302 << true;
        QTest::newRow("301 on and on") << 301 << false;
        QTest::newRow("307 to itself") << 307 << true;
        QTest::newRow("308 on and on") << 308 << false;
    }
    // Covers both shapes of endless redirect: the same address again, or a new one at each hop.
    // Both must end as unexpected and not as offline.
    void aReadRedirectedInALoopIsUnexpected()
    {
        QFETCH(int, status);
        QFETCH(bool, toItself);
        FixtureServer moving;
        Defaults local;
        local.setValue(ServerConfig::overrideKey, moving.baseUrl().toString());
        Api localApi(local);
        moving.setHandler([status, toItself](const FixtureServer::Request &request) {
            const int hop = request.path.section(QLatin1Char('/'), -1).toInt();
            // For a redirect to itself the path goes back unchanged, so /loop/0 points at /loop/0;
            // otherwise the number grows by one.
            const QByteArray next = toItself ? request.path.toLatin1() : "/loop/" + QByteArray::number(hop + 1);
            return FixtureServer::Reply{status, {}, {{"Location", next}}};
        });
        const auto failure =
            failureOf(localApi.send(QStringLiteral("GET"), QStringLiteral("loop/0"), std::nullopt, QStringLiteral("t")));
        // Its text says which failure it is when they differ.
        QCOMPARE(failure.text(), ApiError::unexpected().text());
        QCOMPARE(failure, ApiError::unexpected());
        // Only a lower bound: it proves that a redirect was followed before the call gave up,
        // without fixing how many hops a read may take.
        QVERIFY(moving.requests.size() > 1);
        for (const auto &request : std::as_const(moving.requests))
            QCOMPARE(request.header("Authorization"), QByteArray("Bearer t"));
    }

    void aReadWhoseConnectionDropsFailsAsOffline()
    {
        RawPeer peer(RawPeer::Then::drop);
        Defaults local;
        local.setValue(ServerConfig::overrideKey, peer.base());
        Api localApi(local);
        QCOMPARE(failureOf(localApi.send(QStringLiteral("GET"), QStringLiteral("social"))), ApiError::offline());
        // A read may be repeated safely, so the number of attempts is left open. What counts is
        // that the peer got at least one request and that all of them were GETs.
        QVERIFY(!peer.methods.isEmpty());
        QCOMPARE(peer.methods.count(QStringLiteral("GET")), peer.methods.size());
    }

    void aReplyCutShortFailsAsOffline_data()
    {
        QTest::addColumn<QString>("method");
        QTest::addColumn<QByteArray>("answer"); // written whole, then the connection closes
        QTest::addColumn<ApiError>("expected"); // "no failure": the reply is read
        const QByteArray json("Content-Type: application/json\r\n");
        // The two bytes "12" are valid JSON by themselves, so only the announced length of 5
        // reveals that the number is incomplete. Without that check the caller would get 12 as if
        // it were the full value.
        QTest::newRow("a number cut short") << "GET" << "HTTP/1.1 200 OK\r\n" + json + "Content-Length: 5\r\n\r\n12"
                                            << ApiError::offline();
        // Five of seven bytes arrive. The fragment does not parse either, but the lost connection
        // must be reported and not the bad JSON.
        QTest::newRow("an object cut mid-way") << "GET"
                                               << "HTTP/1.1 200 OK\r\n" + json + "Content-Length: 7\r\n\r\n{\"a\":"
                                               << ApiError::offline();
        QTest::newRow("a write's reply cut short") << "POST"
                                                   << "HTTP/1.1 200 OK\r\n" + json + "Content-Length: 5\r\n\r\n12"
                                                   << ApiError::offline();
        // A cut error reply is offline too. Neither the 409 status nor the part of the code that
        // did arrive may turn it into a server error.
        QTest::newRow("an error cut short")
            << "POST" << "HTTP/1.1 409 Conflict\r\n" + json + "Content-Length: 40\r\n\r\n{\"error\":\"banned\""
            << ApiError::offline();
        // Without a length, the close is how HTTP/1.1 ends the body.
        QTest::newRow("a body ended by the close") << "GET" << "HTTP/1.1 200 OK\r\n" + json + "\r\n12"
                                                   << ApiError{ApiError::Kind::server, QStringLiteral("no failure"), {}};
    }
    void aReplyCutShortFailsAsOffline()
    {
        QFETCH(QString, method);
        QFETCH(QByteArray, answer);
        QFETCH(ApiError, expected);
        RawPeer peer(RawPeer::Then::cut, answer);
        Defaults local;
        local.setValue(ServerConfig::overrideKey, peer.base());
        Api localApi(local);
        std::optional<QJsonObject> body;
        // The POST rows send an empty object, while the GET rows go out without a body.
        if (method != QLatin1String("GET"))
            body = QJsonObject();
        QCOMPARE(failureOf(localApi.send(method, QStringLiteral("me"), body, QStringLiteral("t"))), expected);
    }

    // The bound is inclusive and holds for success and error replies alike: a body of exactly
    // maxReplyBytes is read, and one more byte makes it unexpected.
    void replySizeIsBounded_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<qint64>("size");
        QTest::addColumn<ApiError>("expected"); // "no failure": the reply is read
        const auto read = ApiError{ApiError::Kind::server, QStringLiteral("no failure"), {}};
        QTest::newRow("2xx at the bound") << 200 << Api::maxReplyBytes << read;
        QTest::newRow("2xx one byte past") << 200 << Api::maxReplyBytes + 1 << ApiError::unexpected();
        // Expects the full message back, so a reply at the bound must not be shortened on the way.
        QTest::newRow("error at the bound") << 409 << Api::maxReplyBytes
                                            << ApiError::server("big", paddedMessage(Api::maxReplyBytes));
        QTest::newRow("error one byte past") << 409 << Api::maxReplyBytes + 1 << ApiError::unexpected();
    }
    void replySizeIsBounded()
    {
        QFETCH(int, status);
        QFETCH(qint64, size);
        QFETCH(ApiError, expected);
        const auto body = paddedReply(size);
        // Guards the padding sums. If they were off by one, the rows on either side of the bound
        // would no longer test the bound.
        QCOMPARE(body.size(), size);
        server.enqueue(status, body);
        QCOMPARE(failureOf(api.send(QStringLiteral("GET"), QStringLiteral("messages/7"))), expected);
    }

    // The body is an opening quote followed by maxReplyBytes letters, one byte past the bound,
    // with no Content-Length to give the size away. The call must therefore count bytes as they
    // arrive and stop by itself, and it must report unexpected although the connection is then
    // broken off.
    void aReplyWithoutLengthEndsOnceItPassesTheBound()
    {
        // The peer keeps the connection open: only the bound can end the reply.
        RawPeer peer(RawPeer::Then::stream, "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\n\r\n\""
                                                + QByteArray(Api::maxReplyBytes, 'a'));
        Defaults local;
        local.setValue(ServerConfig::overrideKey, peer.base());
        Api localApi(local);
        QCOMPARE(failureOf(localApi.send(QStringLiteral("GET"), QStringLiteral("social"))), ApiError::unexpected());
    }

    void signOutSendsAnEmptyObjectAndIgnoresTheOutcome()
    {
        server.enqueue(500, "boom");
        // Nothing is awaited here: the call returns at once and the 500 queued above must not
        // surface as an exception.
        api.signOut(QStringLiteral("old"));
        // Runs the event loop until the request has arrived or the time limit passes. A plain
        // comparison would look before anything was sent.
        QTRY_COMPARE(server.requests.size(), 1);
        QCOMPARE(server.requests[0].method, QStringLiteral("POST"));
        QCOMPARE(server.requests[0].path, QStringLiteral("/auth/signout"));
        QCOMPARE(server.requests[0].body, QByteArray("{}"));
        QCOMPARE(server.requests[0].header("Authorization"), QByteArray("Bearer old"));
    }

    // Pins the exact French wording shown to users, so a change to one of these texts has to be
    // made here too. A server error has no text of its own and passes on the server's message.
    void errorTexts()
    {
        QCOMPARE(ApiError::unauthorized().text(), QStringLiteral("Ta session a expiré. Reconnecte-toi."));
        QCOMPARE(ApiError::offline().text(),
                 QStringLiteral("Impossible de joindre le serveur VELMORRA. Vérifie ta connexion et réessaie."));
        QCOMPARE(ApiError::unexpected().text(), QStringLiteral("Le serveur a répondu de façon inattendue. Réessaie."));
        QCOMPARE(ApiError::server("x", "Message du serveur").text(), QStringLiteral("Message du serveur"));
    }
};

// Returns the result of qExec, which is 0 when all tests pass, and main() adds it to the totals of
// the other suites.
int runApiTests(int argc, char **argv)
{
    TestApi tests;
    return QTest::qExec(&tests, argc, argv);
}

#include "tst_api.moc"

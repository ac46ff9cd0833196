#include "RawHttpClient.h"
#include "ServerHarness.h"
#include "base/Database.h"
#include "base/ServerContext.h"
#include "core/TestClock.h"
#include "http/BodyBudget.h"
#include "http/HttpConnection.h"
#include "http/HttpListener.h"
#include "http/Router.h"
#include "http/SessionStore.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QJsonDocument>
#include <QPointer>
#include <QProcess>
#include <QRandomGenerator>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTemporaryDir>
#include <QTest>
#include <QThreadPool>

#include <algorithm>
#include <cerrno>
#include <functional>

#include <arpa/inet.h>
#include <fcntl.h>
#include <linux/sockios.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

using namespace velmorra;
using namespace velmorra::server;

namespace {

// One request as it goes on the wire; Content-Length is added for a body.
QByteArray rawRequest(const QByteArray &method, const QByteArray &target, const QList<QByteArray> &headerLines = {},
                      const QByteArray &body = {}, const QByteArray &version = "HTTP/1.1")
{
    QByteArray out = method + ' ' + target + ' ' + version + "\r\nHost: 127.0.0.1\r\n";
    for (const auto &line : headerLines)
        out += line + "\r\n";
    if (!body.isEmpty())
        out += "Content-Length: " + QByteArray::number(body.size()) + "\r\n";
    return out + "\r\n" + body;
}

QByteArray bearer(const QString &token)
{
    return "Authorization: Bearer " + token.toUtf8();
}

QByteArray signInBody(const QString &identifier, const QString &password)
{
    return QJsonDocument(QJsonObject{{"identifier", identifier}, {"password", password}}).toJson(QJsonDocument::Compact);
}

QJsonObject profile(const QString &address)
{
    return {{"firstName", ""}, {"lastName", ""}, {"phone", ""}, {"address", address},
            {"postalCode", ""}, {"city", ""}, {"country", ""}};
}

// A stored hash that takes long to check: the stored form carries its own
// iteration count.
void makeSignInSlow(ServerHarness &h, const QString &pseudo)
{
    const auto salt = QByteArray(16, 's').toBase64();
    const auto key = QByteArray(32, 'k').toBase64();
    h.server().context().db.run(QStringLiteral("UPDATE users SET password_hash = ? WHERE pseudo = ?"),
                                {QStringLiteral("pbkdf2-sha256$3000000$%1$%2").arg(QString::fromLatin1(salt),
                                                                                   QString::fromLatin1(key)),
                                 pseudo});
}

// The head of a photo upload that declares `length` bytes of body.
QByteArray photoHead(const QString &token, qint64 length)
{
    return rawRequest("PUT", "/me/avatar",
                      {bearer(token), "Content-Type: image/jpeg", "Content-Length: " + QByteArray::number(length)});
}

// A photo as the app sends it, 480 x 480 at quality 82: of noise, the
// heaviest it makes, or of one colour, a light one.
QByteArray appPhoto(bool noise)
{
    QImage image(480, 480, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    QRandomGenerator random(53);
    for (int y = 0; noise && y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, random.generate() | 0xff000000);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG", 82);
    return bytes;
}

// The HTTP front alone, on routes of the test's own: a test sees the
// server's side of each connection.
struct BareFront {
    explicit BareFront(const ServerOptions &options = {},
                       qint64 connectionBytesCeiling = HttpListener::ConnectionBytesCeiling)
        : listener(router, clock, options, connectionBytesCeiling)
    {
        listener.listen(QHostAddress::LocalHost, 0);
    }

    static Database &opened(Database &db)
    {
        QString error;
        if (!db.open(&error))
            qWarning() << "database:" << error;
        return db;
    }

    // The server's sockets of the connections it holds.
    QList<QTcpSocket *> sockets() const { return listener.findChildren<QTcpSocket *>(); }

    TestClock clock;
    Database db{QStringLiteral(":memory:")};
    SessionStore sessions{opened(db), clock};
    Router router{sessions};
    HttpListener listener;
};

// A client that sends requests and never reads: a raw socket with a small
// receive buffer of its own, so that what it is owed waits in the server.
class SilentClient {
public:
    SilentClient(quint16 port, const QHostAddress &from, QByteArray bytes) : m_unsent(std::move(bytes))
    {
        m_fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        const int receiveBuffer = 4096;
        ::setsockopt(m_fd, SOL_SOCKET, SO_RCVBUF, &receiveBuffer, sizeof receiveBuffer);
        sockaddr_in address = {};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(from.toIPv4Address());
        ::bind(m_fd, reinterpret_cast<const sockaddr *>(&address), sizeof address);
        address.sin_port = htons(port);
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        m_connected = ::connect(m_fd, reinterpret_cast<const sockaddr *>(&address), sizeof address) == 0;
        ::fcntl(m_fd, F_SETFL, ::fcntl(m_fd, F_GETFL) | O_NONBLOCK);
    }
    ~SilentClient() { ::close(m_fd); }
    SilentClient(const SilentClient &) = delete;
    SilentClient &operator=(const SilentClient &) = delete;

    bool connected() const { return m_connected; }
    // Sends what the kernel takes now: true once all is sent or the kernel
    // takes no more for the time being, false once the server has closed.
    bool sendSome()
    {
        while (!m_unsent.isEmpty()) {
            const auto sent = ::send(m_fd, m_unsent.constData(), m_unsent.size(), MSG_NOSIGNAL);
            if (sent < 0)
                return errno == EAGAIN;
            m_unsent.remove(0, sent);
        }
        return true;
    }
    bool send(const QByteArray &bytes)
    {
        m_unsent += bytes;
        return sendSome();
    }
    // Reads what has arrived: false once the server has closed or reset.
    bool receiveSome()
    {
        char chunk[16 * 1024];
        for (;;) {
            const auto got = ::recv(m_fd, chunk, sizeof chunk, 0);
            if (got > 0) {
                m_received.append(chunk, got);
                continue;
            }
            return got < 0 && errno == EAGAIN;
        }
    }
    const QByteArray &received() const { return m_received; }

private:
    int m_fd = -1;
    bool m_connected = false;
    QByteArray m_unsent;
    QByteArray m_received;
};

// A page of `size` bytes, answered to every GET /page.
void addPage(Router &router, qsizetype size, const std::function<void()> &onAnswer = {})
{
    router.add("GET", "page", Router::Access::Public, [size, onAnswer](const ApiRequest &) {
        if (onAnswer)
            onAnswer();
        ApiReply reply;
        reply.body = QByteArray(size, 'p');
        reply.contentType = "text/plain";
        return reply;
    });
}

// Connections from `addresses` (one each) that ask GET /page `requests`
// times and never read, driven until the server answers none of them
// further: each is held back, by what it is owed or for room, or closed.
std::vector<std::unique_ptr<SilentClient>> floodWithSilentClients(BareFront &front, const QStringList &addresses,
                                                                   int requests)
{
    QByteArray batch;
    for (int i = 0; i < requests; ++i)
        batch += rawRequest("GET", "/page");
    std::vector<std::unique_ptr<SilentClient>> clients;
    for (const auto &address : addresses)
        clients.push_back(std::make_unique<SilentClient>(front.listener.port(), QHostAddress(address), batch));
    const auto before = front.listener.connections();
    const bool accepted = QTest::qWaitFor([&] {
        return front.listener.connections() == before + int(clients.size());
    }, 10'000);
    const bool settled = accepted && QTest::qWaitFor([&] {
        for (const auto &client : clients)
            client->sendSome();
        // Requests left unread: the connection waits for room.
        return std::ranges::all_of(front.sockets(), [](const QTcpSocket *socket) {
            return socket->state() != QAbstractSocket::ConnectedState || socket->bytesAvailable() > 0
                   || socket->bytesToWrite() > HttpConnection::UnsentAnswerBytes;
        });
    }, 10'000);
    if (!settled)
        qWarning() << "the silent clients did not settle";
    return clients;
}

// Signs up over a connection of its own from `from`, so that the test's
// address holds no connection of the sign-up: the new account's token.
QString signUpFrom(quint16 port, const QHostAddress &from, const QString &pseudo)
{
    RawHttpClient client(port, from);
    const QJsonObject body{{"pseudo", pseudo}, {"birthDate", "2000-05-17"},
                           {"email", pseudo.toLower() + "@example.com"}, {"password", "motdepasse"}};
    client.send(rawRequest("POST", "/auth/signup", {"Content-Type: application/json"},
                           QJsonDocument(body).toJson(QJsonDocument::Compact)));
    const auto reply = client.next();
    return reply ? reply->json().value("token").toString() : QString();
}

// Whether a new connection from `from` is served: a refused one is
// answered 503 "busy" and closed.
bool served(quint16 port, const QHostAddress &from)
{
    RawHttpClient client(port, from);
    client.send(rawRequest("GET", "/pseudo/available?pseudo=abc"));
    const auto reply = client.next();
    return reply && reply->status == 200;
}

// Built in as a path relative to this test program.
QString serverExecutable()
{
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral(VELMORRA_SERVER_EXECUTABLE));
}

} // namespace

class HttpFrontTests : public QObject {
    Q_OBJECT
private slots:
    // The size a request declares is judged before any of its body is read.
    void declaredLengthOverTheCapIsRefusedUnread_data()
    {
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<QByteArray>("target");
        QTest::addColumn<qint64>("length");
        QTest::addColumn<QString>("code");
        QTest::newRow("100 MB of JSON") << QByteArray("POST") << QByteArray("/auth/signup") << qint64(100'000'000)
                                        << "bodyTooLarge";
        QTest::newRow("JSON cap plus one") << QByteArray("PATCH") << QByteArray("/me/profile")
                                           << qint64(Router::MaxJsonBodyBytes + 1) << "bodyTooLarge";
        QTest::newRow("unknown route") << QByteArray("POST") << QByteArray("/nowhere") << qint64(100'000'000)
                                       << "bodyTooLarge";
        QTest::newRow("photo cap plus one") << QByteArray("PUT") << QByteArray("/me/avatar")
                                            << qint64(2 * 1024 * 1024 + 1) << "photoTooLarge";
    }
    void declaredLengthOverTheCapIsRefusedUnread()
    {
        QFETCH(QByteArray, method);
        QFETCH(QByteArray, target);
        QFETCH(qint64, length);
        QFETCH(QString, code);
        ServerHarness h;
        const auto token = h.signUp("Zoé", "zoe@example.com");
        RawHttpClient client(h.server().port());
        client.send(rawRequest(method, target,
                               {bearer(token), "Content-Type: application/json",
                                "Content-Length: " + QByteArray::number(length)}));
        const auto reply = client.next();
        QVERIFY(reply);
        QCOMPARE(reply->status, 413);
        QCOMPARE(reply->json().value("error").toString(), code);
        QVERIFY(!reply->json().value("message").toString().isEmpty());
        QCOMPARE(reply->header("Connection"), QByteArray("close"));
        QCOMPARE(h.get("me", token).status, 200);
    }

    // A route that needs a session says so from the head: a stranger's
    // declared body is not waited for, and what follows is dropped unread.
    void bodyWithoutSessionIsRefusedFromTheHead_data()
    {
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<QByteArray>("target");
        QTest::addColumn<QByteArray>("authorization");
        QTest::addColumn<qint64>("length");
        QTest::newRow("photo, no session") << QByteArray("PUT") << QByteArray("/me/avatar") << QByteArray()
                                           << qint64(2 * 1024 * 1024);
        QTest::newRow("photo, unknown token") << QByteArray("PUT") << QByteArray("/me/avatar")
                                              << bearer(QString(64, QLatin1Char('a'))) << qint64(2 * 1024 * 1024);
        QTest::newRow("profile, no session") << QByteArray("PATCH") << QByteArray("/me/profile") << QByteArray()
                                             << qint64(1000);
    }
    void bodyWithoutSessionIsRefusedFromTheHead()
    {
        QFETCH(QByteArray, method);
        QFETCH(QByteArray, target);
        QFETCH(QByteArray, authorization);
        QFETCH(qint64, length);
        ServerHarness h;
        RawHttpClient client(h.server().port());
        QList<QByteArray> fields{"Content-Length: " + QByteArray::number(length)};
        if (!authorization.isEmpty())
            fields << authorization;
        client.send(rawRequest(method, target, fields));
        const auto reply = client.next();
        QVERIFY(reply);
        QCOMPARE(reply->status, 401);
        QCOMPARE(reply->json().value("error").toString(), ApiReply::unauthorizedCode);
        QCOMPARE(reply->header("Connection"), QByteArray("close"));
        client.send(QByteArray(length, 'x'));
        QCOMPARE(client.restUntilClosed(), std::optional(QByteArray()));
    }

    // A refused request whose client stalls mid-body does not keep its
    // connection for the idle minute: the rest is waited for only briefly.
    void aStalledRefusedBodyIsDroppedWithItsConnection_data()
    {
        QTest::addColumn<bool>("signedIn");
        QTest::addColumn<qint64>("length");
        QTest::addColumn<int>("status");
        QTest::newRow("a stranger's photo") << false << qint64(2 * 1024 * 1024) << 401;
        QTest::newRow("a photo over its cap") << true << qint64(2 * 1024 * 1024 + 1) << 413;
    }
    void aStalledRefusedBodyIsDroppedWithItsConnection()
    {
        QFETCH(bool, signedIn);
        QFETCH(qint64, length);
        QFETCH(int, status);
        ServerHarness h;
        const auto token = signedIn ? h.signUp("Zoé", "zoe@example.com") : QString(64, QLatin1Char('a'));
        RawHttpClient client(h.server().port());
        client.send(photoHead(token, length) + QByteArray(1000, 'x'));
        const auto reply = client.next();
        QVERIFY(reply);
        QCOMPARE(reply->status, status);
        h.clock().advance(HttpConnection::DrainTimeoutMs);
        QVERIFY(client.waitForDisconnect());
    }

    // A body holds memory as its bytes come, not as its declared length says,
    // and gives it back when its connection goes.
    void bodyHoldsWhatHasArrived()
    {
        ServerHarness h;
        const auto token = h.signUp("Zoé", "zoe@example.com");
        const auto &budget = h.server().bodyBudget();
        auto client = std::make_unique<RawHttpClient>(h.server().port());
        client->send(photoHead(token, 2 * 1024 * 1024) + QByteArray(1000, 'x'));
        QTRY_VERIFY(budget.held() >= 1000);
        QVERIFY2(budget.held() < 2 * 1000, QByteArray::number(budget.held()));
        client->send(QByteArray(100'000, 'x'));
        QTRY_VERIFY(budget.held() >= 101'000);
        QVERIFY2(budget.held() < 2 * 101'000, QByteArray::number(budget.held()));
        QCOMPARE(h.get("me", token).status, 200);
        client.reset();
        QTRY_COMPARE(budget.held(), 0);
    }

    // What bodies on their way hold is bounded for each address and for the
    // whole server: past either, the request is answered 503 and its
    // connection closes once the rest is dropped. Stalled uploads send 120 KiB each.
    void bodiesPastTheirBoundAreRefused_data()
    {
        QTest::addColumn<qint64>("perAddress");
        QTest::addColumn<qint64>("ceiling");
        QTest::addColumn<QStringList>("stalledFrom");
        QTest::addColumn<QString>("refusedFrom");
        QTest::newRow("past the address's share")
            << qint64(150 * 1024) << qint64(1024 * 1024) << QStringList{"127.0.0.2"} << "127.0.0.2";
        QTest::newRow("past the whole server's ceiling")
            << qint64(150 * 1024) << qint64(300 * 1024) << QStringList{"127.0.0.2", "127.0.0.3"} << "127.0.0.4";
    }
    void bodiesPastTheirBoundAreRefused()
    {
        QFETCH(qint64, perAddress);
        QFETCH(qint64, ceiling);
        QFETCH(QStringList, stalledFrom);
        QFETCH(QString, refusedFrom);
        ServerOptions options;
        options.bodyBytesPerAddress = perAddress;
        options.bodyBytesInFlight = ceiling;
        ServerHarness h(options);
        const auto token = h.signUp("Zoé", "zoe@example.com");
        const auto &budget = h.server().bodyBudget();
        const qint64 declared = 2 * 1024 * 1024;
        const QByteArray sent(120 * 1024, 'x');

        std::vector<std::unique_ptr<RawHttpClient>> stalled;
        for (const auto &address : stalledFrom) {
            const auto heldBefore = budget.held();
            stalled.push_back(std::make_unique<RawHttpClient>(h.server().port(), QHostAddress(address)));
            stalled.back()->send(photoHead(token, declared) + sent);
            QTRY_VERIFY(budget.held() - heldBefore >= sent.size());
        }
        const auto heldByStalled = budget.held();

        const QHostAddress refusedAddress(refusedFrom);
        RawHttpClient refused(h.server().port(), refusedAddress);
        refused.send(photoHead(token, declared) + sent);
        const auto reply = refused.next();
        QVERIFY(reply);
        QCOMPARE(reply->status, 503);
        QCOMPARE(reply->json().value("error").toString(), QStringLiteral("busy"));
        QVERIFY(!reply->json().value("message").toString().isEmpty());
        QCOMPARE(reply->header("Connection"), QByteArray("close"));
        QCOMPARE(budget.held(), heldByStalled);
        refused.send(QByteArray(declared - sent.size(), 'x'));
        QCOMPARE(refused.restUntilClosed(), std::optional(QByteArray()));

        stalled.clear();
        QTRY_COMPARE(budget.held(), 0);
        RawHttpClient upload(h.server().port(), refusedAddress);
        const auto photo = appPhoto(false);
        upload.send(photoHead(token, photo.size()) + photo);
        const auto taken = upload.next();
        QVERIFY(taken);
        QCOMPARE(taken->status, 200);
    }

    // Under the server's own bounds, the heaviest photo the app makes is
    // taken, as are several at once from one address.
    void appPhotosAreTaken()
    {
        ServerHarness h;
        const auto token = h.signUp("Zoé", "zoe@example.com");
        const auto photo = appPhoto(true);
        std::vector<std::unique_ptr<RawHttpClient>> clients;
        for (int i = 0; i < 6; ++i) {
            clients.push_back(std::make_unique<RawHttpClient>(h.server().port()));
            clients.back()->send(photoHead(token, photo.size()) + photo.first(photo.size() - 1));
        }
        QTRY_VERIFY(h.server().bodyBudget().held() >= 6 * (photo.size() - 1));
        for (const auto &client : clients) {
            client->send(photo.last(1));
            const auto reply = client->next();
            QVERIFY(reply);
            QCOMPARE(reply->status, 200);
        }
        QCOMPARE(h.server().bodyBudget().held(), 0);
        QCOMPARE(h.get("avatar/Zo%C3%A9", token).status, 200);
    }

    // A route that takes photos does not lift the cap of the others.
    void imageTypeDoesNotLiftTheJsonCap()
    {
        ServerHarness h;
        const auto token = h.signUp("Zoé", "zoe@example.com");
        const auto body = QJsonDocument(profile(QString(100 * 1024, QLatin1Char('x')))).toJson(QJsonDocument::Compact);
        const auto reply = h.send({"PATCH", "me/profile", std::nullopt, body, token, {{"Content-Type", "image/jpeg"}}});
        QCOMPARE(reply.status, 413);
        QCOMPARE(h.get("me", token).json().value("account").toObject().value("address").toString(), QString());
    }

    void jsonCapBoundary_data()
    {
        QTest::addColumn<qsizetype>("size");
        QTest::addColumn<int>("status");
        QTest::newRow("exactly the cap") << Router::MaxJsonBodyBytes << 200;
        QTest::newRow("one byte over") << Router::MaxJsonBodyBytes + 1 << 413;
    }
    void jsonCapBoundary()
    {
        QFETCH(qsizetype, size);
        QFETCH(int, status);
        ServerHarness h;
        const auto token = h.signUp("Zoé", "zoe@example.com");
        auto body = QJsonDocument(profile("3 rue de la Paix")).toJson(QJsonDocument::Compact);
        body += QByteArray(size - body.size(), ' ');
        const auto reply = h.send({"PATCH", "me/profile", std::nullopt, body, token,
                                   {{"Content-Type", "application/json"}}});
        QCOMPARE(reply.status, status);
    }

    // A body of unknown length could run past any cap.
    void chunkedBodyIsRefused()
    {
        ServerHarness h;
        RawHttpClient client(h.server().port());
        client.send(rawRequest("POST", "/auth/signin", {"Transfer-Encoding: chunked", "Content-Type: application/json"})
                    + "5\r\n{\"a\":\r\n0\r\n\r\n");
        const auto reply = client.next();
        QVERIFY(reply);
        QCOMPARE(reply->status, 411);
        QVERIFY(client.waitForDisconnect());
    }

    void oversizedOrMalformedHeadIsRefused_data()
    {
        QTest::addColumn<QByteArray>("request");
        QTest::addColumn<int>("status");
        QList<QByteArray> manyFields;
        for (int i = 0; i < 200; ++i)
            manyFields << "X-Field-" + QByteArray::number(i) + ": 1";
        QTest::newRow("long request line") << rawRequest("GET", "/pseudo/available?pseudo=" + QByteArray(9000, 'a'))
                                           << 414;
        QTest::newRow("large header field") << rawRequest("GET", "/me", {"X-Big: " + QByteArray(20000, 'a')}) << 431;
        QTest::newRow("too many header fields") << rawRequest("GET", "/me", manyFields) << 431;
        QTest::newRow("no version") << QByteArray("GET /me\r\n\r\n") << 400;
        QTest::newRow("HTTP/2.0") << rawRequest("GET", "/me", {}, {}, "HTTP/2.0") << 505;
        QTest::newRow("field without colon") << rawRequest("GET", "/me", {"Broken field"}) << 400;
        QTest::newRow("space before colon") << rawRequest("GET", "/me", {"Host : x"}) << 400;
        QTest::newRow("length not a number") << rawRequest("POST", "/auth/signin", {"Content-Length: 1e3"}) << 400;
        QTest::newRow("two lengths") << rawRequest("POST", "/auth/signin", {"Content-Length: 2", "Content-Length: 3"})
                                     << 400;
        QTest::newRow("target not a path") << rawRequest("GET", "me") << 400;
    }
    void oversizedOrMalformedHeadIsRefused()
    {
        QFETCH(QByteArray, request);
        QFETCH(int, status);
        ServerHarness h;
        RawHttpClient client(h.server().port());
        client.send(request);
        const auto reply = client.next();
        QVERIFY(reply);
        QCOMPARE(reply->status, status);
        QVERIFY(client.waitForDisconnect());
        QCOMPARE(h.get("pseudo/available?pseudo=abc").status, 200);
    }

    // An HTTP/1.1 request names its host once; HTTP/1.0 may leave it out.
    void hostFieldIsRequiredOnce_data()
    {
        QTest::addColumn<QByteArray>("request");
        QTest::addColumn<int>("status");
        const QByteArray target("/pseudo/available?pseudo=abc");
        QTest::newRow("one Host") << rawRequest("GET", target) << 200;
        QTest::newRow("one host, in lower case") << "GET " + target + " HTTP/1.1\r\nhost: 127.0.0.1\r\n\r\n" << 200;
        QTest::newRow("HTTP/1.0 without Host") << "GET " + target + " HTTP/1.0\r\n\r\n" << 200;
        QTest::newRow("HTTP/1.1 without Host") << "GET " + target + " HTTP/1.1\r\n\r\n" << 400;
        QTest::newRow("two Host fields") << rawRequest("GET", target, {"Host: 127.0.0.2"}) << 400;
        QTest::newRow("two Host fields, one value") << rawRequest("GET", target, {"HOST: 127.0.0.1"}) << 400;
        QTest::newRow("two Host fields on HTTP/1.0") << rawRequest("GET", target, {"Host: 127.0.0.2"}, {}, "HTTP/1.0")
                                                     << 400;
        QTest::newRow("WebSocket handshake without Host")
            << QByteArray("GET /ws HTTP/1.1\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
                          "Sec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\nSec-WebSocket-Version: 13\r\n\r\n")
            << 400;
    }
    void hostFieldIsRequiredOnce()
    {
        QFETCH(QByteArray, request);
        QFETCH(int, status);
        ServerHarness h;
        RawHttpClient client(h.server().port());
        client.send(request);
        const auto reply = client.next();
        QVERIFY(reply);
        QCOMPARE(reply->status, status);
        if (status == 400)
            QVERIFY(client.waitForDisconnect());
    }

    // Lines of a head end with CRLF: one that ends with a bare LF is refused
    // as soon as it arrives, never left waiting for the head's few seconds.
    void aHeadWithABareLineFeedIsRefusedAtOnce_data()
    {
        QTest::addColumn<QByteArray>("request");
        const QByteArray line("GET /pseudo/available?pseudo=abc HTTP/1.1");
        QTest::newRow("every line") << line + "\nHost: 127.0.0.1\n\n";
        QTest::newRow("the request line") << line + "\nHost: 127.0.0.1\r\n\r\n";
        QTest::newRow("a field line") << line + "\r\nHost: 127.0.0.1\nAccept: */*\r\n\r\n";
        QTest::newRow("the blank line") << line + "\r\nHost: 127.0.0.1\r\n\n";
        QTest::newRow("a head not yet whole") << line + "\nHost: 127.0.0.1";
        QTest::newRow("before the request line") << "\n" + line + "\r\nHost: 127.0.0.1\r\n\r\n";
    }
    void aHeadWithABareLineFeedIsRefusedAtOnce()
    {
        QFETCH(QByteArray, request);
        ServerHarness h;
        RawHttpClient client(h.server().port());
        client.send(request);
        const auto reply = client.next();
        QVERIFY(reply);
        QCOMPARE(reply->status, 400);
        QVERIFY(client.waitForDisconnect());
    }

    // Two credentials name no one caller, on a route as on the WebSocket
    // handshake: the request is refused, never answered as the first.
    void twoAuthorizationFieldsAreRefused_data()
    {
        QTest::addColumn<QByteArray>("target");
        QTest::addColumn<QList<QByteArray>>("fields");
        QTest::addColumn<bool>("sameToken");
        const QList<QByteArray> handshake{"Upgrade: websocket", "Connection: Upgrade",
                                          "Sec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==", "Sec-WebSocket-Version: 13"};
        QTest::newRow("GET me, two accounts") << QByteArray("/me") << QList<QByteArray>() << false;
        QTest::newRow("GET me, one token twice") << QByteArray("/me") << QList<QByteArray>() << true;
        QTest::newRow("WebSocket handshake, two accounts") << QByteArray("/ws") << handshake << false;
    }
    void twoAuthorizationFieldsAreRefused()
    {
        QFETCH(QByteArray, target);
        QFETCH(QList<QByteArray>, fields);
        QFETCH(bool, sameToken);
        ServerHarness h;
        const auto port = h.server().port();
        const auto first = signUpFrom(port, QHostAddress("127.0.0.2"), "Zoé");
        const auto second = sameToken ? first : signUpFrom(port, QHostAddress("127.0.0.3"), "Yann");
        QVERIFY(!first.isEmpty() && !second.isEmpty());
        RawHttpClient client(port);
        client.send(rawRequest("GET", target, fields + QList<QByteArray>{bearer(first), bearer(second)}));
        const auto reply = client.next();
        QVERIFY(reply);
        QCOMPARE(reply->status, 400);
        QVERIFY(client.waitForDisconnect());
        // One of them alone is the caller.
        RawHttpClient alone(port);
        alone.send(rawRequest("GET", "/me", {bearer(second)}));
        const auto me = alone.next();
        QVERIFY(me);
        QCOMPARE(me->status, 200);
    }

    void oversizedSocketInputClosesTheSocket_data()
    {
        QTest::addColumn<qint64>("frameSize");
        QTest::addColumn<int>("length");
        QTest::newRow("one large frame") << qint64(512 * 1024) << 100 * 1024;
        // Frames under the frame bound; the message, past its own bound, is
        // all sent within the server's receive window, so that the server has
        // read it all when it closes and its close frame is not lost to a reset.
        QTest::newRow("a large message in small frames") << qint64(HttpListener::MaxWebSocketMessageBytes / 2)
                                                         << int(HttpListener::MaxWebSocketMessageBytes) * 2;
    }
    void oversizedSocketInputClosesTheSocket()
    {
        QFETCH(qint64, frameSize);
        QFETCH(int, length);
        ServerHarness h;
        const auto token = h.signUp("Zoé", "zoe@example.com");
        auto client = h.openSocket(token);
        QVERIFY(client->waitForFrame("hello"));
        client->socket.setOutgoingFrameSize(frameSize);
        const auto text = QStringLiteral(R"({"type":"typing","to":"%1"})").arg(QString(length, QLatin1Char('7')));
        client->socket.sendTextMessage(text);
        QVERIFY(client->waitForDisconnect());
        QCOMPARE(client->socket.closeCode(), QWebSocketProtocol::CloseCodeTooMuchData);

        QCOMPARE(h.get("me", token).status, 200);
        auto second = h.openSocket(token);
        QVERIFY(second->waitForFrame("hello"));
    }

    void headAnswersWithHeadersOnly()
    {
        ServerHarness h;
        const auto token = h.signUp("Zoé", "zoe@example.com");
        RawHttpClient client(h.server().port());
        client.send(rawRequest("HEAD", "/me", {bearer(token)}) + rawRequest("GET", "/me", {bearer(token)}));
        const auto head = client.next(true);
        QVERIFY(head);
        QCOMPARE(head->status, 200);
        QCOMPARE(head->header("Content-Type"), QByteArray("application/json"));
        const auto get = client.next();
        QVERIFY(get);
        QCOMPARE(get->status, 200);
        QVERIFY(get->json().contains("account"));
        QCOMPARE(head->header("Content-Length"), QByteArray::number(get->body.size()));
    }

    // A HEAD answer never has a body, refusals included: a client reads none
    // after its head and would take any byte there for the next answer. The
    // head is the one a GET would get, and the refused request closes the
    // connection as it does for GET.
    void headRefusalsCarryNoBody_data()
    {
        QTest::addColumn<QByteArray>("target");
        QTest::addColumn<QList<QByteArray>>("headerLines");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QByteArray>("version");
        QTest::addColumn<int>("status");
        const QByteArray v11("HTTP/1.1");
        const QList<std::pair<const char *, QByteArray>> targets{
            {"asterisk form", "*"}, {"absolute form", "http://127.0.0.1/me"}, {"no leading slash", "me"}};
        for (const auto &[name, target] : targets) {
            QTest::addRow("%s", name) << target << QList<QByteArray>() << QByteArray() << v11 << 400;
            QTest::addRow("%s, with a body", name) << target << QList<QByteArray>() << QByteArray("{}") << v11 << 400;
        }
        QTest::newRow("field without colon") << QByteArray("/me") << QList<QByteArray>{"Broken field"} << QByteArray()
                                             << v11 << 400;
        QTest::newRow("two lengths") << QByteArray("/me") << QList<QByteArray>{"Content-Length: 2", "Content-Length: 3"}
                                     << QByteArray() << v11 << 400;
        QTest::newRow("long request line") << "/me?x=" + QByteArray(9000, 'a') << QList<QByteArray>() << QByteArray()
                                           << v11 << 414;
        QTest::newRow("HTTP/2.0") << QByteArray("/me") << QList<QByteArray>() << QByteArray() << QByteArray("HTTP/2.0")
                                  << 505;
        QTest::newRow("chunked body") << QByteArray("/me") << QList<QByteArray>{"Transfer-Encoding: chunked"}
                                      << QByteArray() << v11 << 411;
        QTest::newRow("body over the cap") << QByteArray("/me") << QList<QByteArray>()
                                           << QByteArray(Router::MaxJsonBodyBytes + 1, ' ') << v11 << 413;
    }
    void headRefusalsCarryNoBody()
    {
        QFETCH(QByteArray, target);
        QFETCH(QList<QByteArray>, headerLines);
        QFETCH(QByteArray, body);
        QFETCH(QByteArray, version);
        QFETCH(int, status);
        ServerHarness h;
        RawHttpClient get(h.server().port());
        get.send(rawRequest("GET", target, headerLines, body, version));
        const auto full = get.next();
        QVERIFY(full);
        QCOMPARE(full->status, status);
        QVERIFY(!full->body.isEmpty());

        RawHttpClient head(h.server().port());
        head.send(rawRequest("HEAD", target, headerLines, body, version));
        const auto answer = head.next(true);
        QVERIFY(answer);
        QCOMPARE(answer->status, status);
        QCOMPARE(answer->header("Content-Length"), QByteArray::number(full->body.size()));
        QCOMPARE(answer->header("Content-Type"), full->header("Content-Type"));
        QCOMPARE(answer->header("Connection"), QByteArray("close"));
        QCOMPARE(head.restUntilClosed(), std::optional(QByteArray()));
    }

    void connectionPersistence_data()
    {
        QTest::addColumn<QByteArray>("version");
        QTest::addColumn<QList<QByteArray>>("headerLines");
        QTest::addColumn<bool>("kept");
        QTest::addColumn<QByteArray>("connectionHeader");
        QTest::newRow("HTTP/1.1") << QByteArray("HTTP/1.1") << QList<QByteArray>() << true << QByteArray();
        QTest::newRow("HTTP/1.1, close") << QByteArray("HTTP/1.1") << QList<QByteArray>{"Connection: close"} << false
                                         << QByteArray("close");
        QTest::newRow("HTTP/1.1, close among other options")
            << QByteArray("HTTP/1.1") << QList<QByteArray>{"Connection: TE, Close"} << false << QByteArray("close");
        QTest::newRow("HTTP/1.0") << QByteArray("HTTP/1.0") << QList<QByteArray>() << false << QByteArray("close");
        QTest::newRow("HTTP/1.0, keep-alive") << QByteArray("HTTP/1.0") << QList<QByteArray>{"Connection: Keep-Alive"}
                                              << true << QByteArray("keep-alive");
    }
    void connectionPersistence()
    {
        QFETCH(QByteArray, version);
        QFETCH(QList<QByteArray>, headerLines);
        QFETCH(bool, kept);
        QFETCH(QByteArray, connectionHeader);
        ServerHarness h;
        RawHttpClient client(h.server().port());
        client.send(rawRequest("GET", "/pseudo/available?pseudo=abc", headerLines, {}, version));
        const auto reply = client.next();
        QVERIFY(reply);
        QCOMPARE(reply->status, 200);
        QCOMPARE(reply->header("Connection").toLower(), connectionHeader);
        if (kept) {
            client.send(rawRequest("GET", "/nowhere", headerLines, {}, version));
            const auto second = client.next();
            QVERIFY(second);
            QCOMPARE(second->status, 404);
        } else {
            QVERIFY(client.waitForDisconnect());
        }
    }

    void idleConnectionIsClosedAfterAMinute()
    {
        ServerHarness h;
        RawHttpClient client(h.server().port());
        client.send(rawRequest("GET", "/pseudo/available?pseudo=abc"));
        QVERIFY(client.next());
        h.clock().advance(59'000);
        client.send(rawRequest("GET", "/pseudo/available?pseudo=abd"));
        const auto kept = client.next();
        QVERIFY(kept);
        QCOMPARE(kept->status, 200);
        h.clock().advance(60'000);
        QVERIFY(client.waitForDisconnect());
    }

    // A request that takes a while (a password check) does not let the next
    // one overtake it.
    void pipelinedRequestsAreAnsweredInOrder()
    {
        ServerHarness h;
        QVERIFY(!h.signUp("Zoé", "zoe@example.com").isEmpty());
        RawHttpClient client(h.server().port());
        client.send(rawRequest("GET", "/pseudo/available?pseudo=Zo%C3%A9")
                    + rawRequest("POST", "/auth/signin", {"Content-Type: application/json"},
                                 signInBody("Zoé", "motdepasse"))
                    + rawRequest("GET", "/nowhere")
                    + rawRequest("POST", "/auth/signin", {"Content-Type: application/json"},
                                 signInBody("Zoé", "mauvais!!"))
                    + rawRequest("GET", "/pseudo/available?pseudo=libre"));
        QList<int> statuses;
        for (int i = 0; i < 5; ++i) {
            const auto reply = client.next();
            QVERIFY(reply);
            statuses << reply->status;
            if (i == 0)
                QCOMPARE(reply->json().value("available"), QJsonValue(false));
            if (i == 4)
                QCOMPARE(reply->json().value("available"), QJsonValue(true));
        }
        QCOMPARE(statuses, (QList<int>{200, 200, 404, 401, 200}));
    }

    // More requests than the socket buffers at a time are all answered.
    void longPipelineIsAnsweredInFull()
    {
        ServerHarness h;
        RawHttpClient client(h.server().port());
        QByteArray batch;
        for (int i = 0; i < 3000; ++i)
            batch += rawRequest("GET", "/pseudo/available?pseudo=a" + QByteArray::number(i));
        QVERIFY(batch.size() > 2 * 64 * 1024);
        client.send(batch);
        for (int i = 0; i < 3000; ++i) {
            const auto reply = client.next();
            QVERIFY(reply);
            QCOMPARE(reply->status, 200);
        }
    }

    // Password checks run beside the event loop: another client is served
    // while one is under way.
    void otherRequestsAreServedWhileAPasswordIsChecked()
    {
        ServerHarness h;
        const auto zoe = h.signUp("Zoé", "zoe@example.com");
        QVERIFY(!h.signUp("Bob", "bob@example.com").isEmpty());
        makeSignInSlow(h, "Bob");

        RawHttpClient signingIn(h.server().port());
        signingIn.send(rawRequest("POST", "/auth/signin", {"Content-Type: application/json"},
                                  signInBody("Bob", "motdepasse")));
        QList<QByteArray> finished;
        std::optional<RawHttpClient::Response> signInReply;
        auto signInAnswered = [&] {
            if (!signInReply && (signInReply = signingIn.next(false, 0)))
                finished << "sign-in";
            return signInReply.has_value();
        };
        // Either the check has started on a worker thread or, when it blocks
        // the event loop, it has been answered already.
        QTRY_VERIFY_WITH_TIMEOUT(QThreadPool::globalInstance()->activeThreadCount() > 0 || signInAnswered(), 20000);

        QNetworkAccessManager network;
        QNetworkRequest meRequest(QUrl(h.baseUrl().toString() + "me"));
        meRequest.setRawHeader("Authorization", "Bearer " + zoe.toUtf8());
        QNetworkReply *me = network.get(meRequest);
        QObject::connect(me, &QNetworkReply::finished, [&] { finished << "me"; });
        QVERIFY(QTest::qWaitFor([&] {
            signInAnswered();
            return finished.size() == 2;
        }, 20000));
        QCOMPARE(finished, (QList<QByteArray>{"me", "sign-in"}));
        QCOMPARE(me->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 200);
        QCOMPARE(signInReply->status, 401);
        me->deleteLater();
    }

    // Two sign-ups for one pseudo at once: the second learns it is taken once
    // its password is hashed.
    void simultaneousSignUpsForOnePseudo()
    {
        ServerHarness h;
        QNetworkAccessManager network;
        QList<QNetworkReply *> replies;
        for (const auto email : {"zoe@example.com", "zoe2@example.com"}) {
            QNetworkRequest request(QUrl(h.baseUrl().toString() + "auth/signup"));
            request.setHeader(QNetworkRequest::ContentTypeHeader, "application/json");
            const QJsonObject body{{"pseudo", "Zoé"}, {"birthDate", "2000-05-17"}, {"email", email},
                                   {"password", "motdepasse"}};
            replies << network.post(request, QJsonDocument(body).toJson(QJsonDocument::Compact));
        }
        QVERIFY(QTest::qWaitFor([&] { return replies[0]->isFinished() && replies[1]->isFinished(); }, 10000));
        QList<int> statuses;
        for (auto *reply : replies) {
            statuses << reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
            reply->deleteLater();
        }
        std::sort(statuses.begin(), statuses.end());
        QCOMPARE(statuses, (QList<int>{200, 409}));
    }

    void databaseErrorInARouteAnswers500_data()
    {
        QTest::addColumn<bool>("async");
        QTest::newRow("plain handler") << false;
        QTest::newRow("asynchronous handler") << true;
    }
    void databaseErrorInARouteAnswers500()
    {
        QFETCH(bool, async);
        ServerHarness h;
        auto &router = h.server().context().router;
        if (async) {
            router.addAsync("GET", "broken", Router::Access::Public, [](ApiRequest) -> QCoro::Task<ApiReply> {
                throw DatabaseError("disk I/O error");
                co_return ApiReply::ok();
            });
        } else {
            router.add("GET", "broken", Router::Access::Public, [](const ApiRequest &) -> ApiReply {
                throw DatabaseError("disk I/O error");
            });
        }
        QTest::ignoreMessage(QtWarningMsg, "database error: disk I/O error");
        const auto reply = h.get("broken");
        QCOMPARE(reply.status, 500);
        QCOMPARE(reply.json().value("error").toString(), QStringLiteral("internal"));
        QCOMPARE(h.get("pseudo/available?pseudo=abc").status, 200);
    }

    // A client that sends requests without reading the answers is read no
    // further while what it is owed passes a bound; it is read again as the
    // answers drain, and falls at the idle minute if they never do.
    void answersOwedToAClientThatDoesNotReadStayBounded_data()
    {
        QTest::addColumn<bool>("readsAtLast");
        QTest::newRow("reads at last: every answer comes") << true;
        QTest::newRow("never reads: falls at the idle minute") << false;
    }
    void answersOwedToAClientThatDoesNotReadStayBounded()
    {
        QFETCH(bool, readsAtLast);
        BareFront front;
        const QByteArray answer(4 * 1024, 'a');
        qint64 mostOwed = 0;
        int answered = 0;
        front.router.add("GET", "page", Router::Access::Public, [&](const ApiRequest &) {
            for (const auto *socket : front.sockets())
                mostOwed = qMax(mostOwed, socket->bytesToWrite());
            ++answered;
            ApiReply reply;
            reply.body = answer;
            reply.contentType = "text/plain";
            return reply;
        });
        RawHttpClient client(front.listener.port());
        const int requests = 2000;
        QByteArray batch;
        for (int i = 0; i < requests; ++i)
            batch += rawRequest("GET", "/page");
        client.send(batch);
        // Well past the bound in answers, which the kernel's buffers take in.
        QTRY_VERIFY(answered >= 20);
        QVERIFY2(mostOwed <= HttpConnection::UnsentAnswerBytes, QByteArray::number(mostOwed));
        if (readsAtLast) {
            for (int i = 0; i < requests; ++i) {
                const auto reply = client.next();
                QVERIFY(reply);
                QCOMPARE(reply->body.size(), answer.size());
            }
            QCOMPARE(answered, requests);
            QVERIFY2(mostOwed <= HttpConnection::UnsentAnswerBytes, QByteArray::number(mostOwed));
        } else {
            front.clock.advance(HttpConnection::IdleTimeoutMs);
            QVERIFY(client.waitForDisconnect());
            QTRY_COMPARE(front.listener.connections(), 0);
        }
    }

    // The kernel's share of a connection is bounded as well: past the answers
    // the server keeps for a client that does not read, the kernel holds at
    // most the send buffer set, which it doubles, never the 4 MB it grows to
    // on its own.
    void theKernelHoldsABoundedShareForAClientThatDoesNotRead()
    {
        BareFront front;
        const QByteArray answer(4 * 1024, 'a');
        front.router.add("GET", "page", Router::Access::Public, [&](const ApiRequest &) {
            ApiReply reply;
            reply.body = answer;
            reply.contentType = "text/plain";
            return reply;
        });
        RawHttpClient client(front.listener.port());
        QByteArray batch;
        for (int i = 0; i < 3000; ++i)
            batch += rawRequest("GET", "/page");
        client.send(batch);
        QTRY_COMPARE(front.sockets().size(), 1);
        const QPointer<QTcpSocket> server = front.sockets().front();
        // The kernel's buffers are full once the server keeps answers itself.
        QTRY_VERIFY(server && server->bytesToWrite() > HttpConnection::UnsentAnswerBytes);
        const auto fd = int(server->socketDescriptor());
        int sendBuffer = 0;
        socklen_t size = sizeof sendBuffer;
        QCOMPARE(getsockopt(fd, SOL_SOCKET, SO_SNDBUF, &sendBuffer, &size), 0);
        int queued = 0;
        QCOMPARE(ioctl(fd, SIOCOUTQ, &queued), 0);
        QVERIFY2(sendBuffer <= 2 * HttpListener::SendBufferBytes, QByteArray::number(sendBuffer));
        QVERIFY2(queued <= 2 * HttpListener::SendBufferBytes, QByteArray::number(queued));
    }

    // Answers far larger than the kernel's send buffer still arrive whole, in
    // order, to a client that reads them slowly.
    void largeAnswersArriveWholeToASlowReader()
    {
        BareFront front;
        QByteArray answer;
        for (int i = 0; answer.size() < 400 * 1024; ++i)
            answer += QByteArray::number(i) + ' ';
        front.router.add("GET", "rooms", Router::Access::Public, [&](const ApiRequest &) {
            ApiReply reply;
            reply.body = answer;
            reply.contentType = "text/plain";
            return reply;
        });
        QTcpSocket client;
        client.bind(QHostAddress::LocalHost);
        client.setSocketOption(QAbstractSocket::ReceiveBufferSizeSocketOption, 4096);
        // What it has not taken stays in the kernel's buffers.
        client.setReadBufferSize(8 * 1024);
        client.connectToHost(QHostAddress::LocalHost, front.listener.port());
        QVERIFY(client.waitForConnected(3000));
        const int requests = 3;
        for (int i = 0; i < requests; ++i)
            client.write(rawRequest("GET", "/rooms"));
        QByteArray received;
        int bodies = 0;
        bool allWhole = true;
        const auto takeAnswers = [&] {
            received += client.read(8 * 1024);
            for (qsizetype end; (end = received.indexOf("\r\n\r\n")) >= 0
                                && received.size() >= end + 4 + answer.size();) {
                allWhole = allWhole && received.startsWith("HTTP/1.1 200")
                           && received.mid(end + 4, answer.size()) == answer;
                received.remove(0, end + 4 + answer.size());
                ++bodies;
            }
            return bodies == requests;
        };
        QVERIFY(QTest::qWaitFor(takeAnswers, 20'000));
        QVERIFY(allWhole);
        QVERIFY(received.isEmpty());
    }

    // A burst of connections waits in the listen queue the system allows,
    // not in one of 50 that drops the rest: none is accepted until the event
    // loop runs again, yet every one is connected.
    void aBurstOfConnectionsWaitsInTheListenQueue()
    {
        const int burst = 200;
        if (HttpListener::systemListenBacklog() < burst)
            QSKIP("the system's listen queue is too short to tell");
        BareFront front;
        sockaddr_in to = {};
        to.sin_family = AF_INET;
        to.sin_port = htons(front.listener.port());
        to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        std::vector<pollfd> sockets;
        for (int i = 0; i < burst; ++i) {
            const int fd = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
            QVERIFY(fd >= 0);
            sockets.push_back({fd, POLLOUT, 0});
            ::connect(fd, reinterpret_cast<const sockaddr *>(&to), sizeof to);
        }
        QElapsedTimer waited;
        waited.start();
        int connected = 0;
        while (waited.elapsed() < 500 && connected < burst) {
            ::poll(sockets.data(), sockets.size(), 50);
            connected = int(std::count_if(sockets.begin(), sockets.end(),
                                          [](const pollfd &p) { return p.revents & POLLOUT; }));
        }
        for (const auto &p : sockets)
            ::close(p.fd);
        QCOMPARE(connected, burst);
    }

    // An answer being made (a photo's decode) is not idleness: its
    // connection stays for it past the idle minute, and the minute counts
    // again from that answer.
    void anAnswerBeingMadeKeepsItsConnection()
    {
        ServerHarness h;
        auto &clock = h.clock();
        bool started = false;
        h.server().context().router.addAsync("POST", "slow", Router::Access::Public,
                                             [&](ApiRequest) -> QCoro::Task<ApiReply> {
            started = true;
            co_await clock.sleep(90'000);
            co_return ApiReply::ok();
        });
        RawHttpClient client(h.server().port());
        client.send(rawRequest("POST", "/slow", {"Content-Type: application/json"}, "{}"));
        QTRY_VERIFY(started);
        clock.advance(HttpConnection::IdleTimeoutMs);
        clock.advance(30'000);
        const auto reply = client.next();
        QVERIFY(reply);
        QCOMPARE(reply->status, 200);
        clock.advance(HttpConnection::IdleTimeoutMs - 1);
        client.send(rawRequest("GET", "/pseudo/available?pseudo=abc"));
        QVERIFY(client.next());
        clock.advance(HttpConnection::IdleTimeoutMs);
        QVERIFY(client.waitForDisconnect());
    }

    // A route holds the body it was handed until it answers: the body keeps
    // its part of the budget until then, or until its connection goes.
    void aBodyHoldsItsBudgetUntilItsAnswerIsWritten_data()
    {
        QTest::addColumn<bool>("clientStays");
        QTest::newRow("answered") << true;
        QTest::newRow("its client leaves first") << false;
    }
    void aBodyHoldsItsBudgetUntilItsAnswerIsWritten()
    {
        QFETCH(bool, clientStays);
        ServerHarness h;
        auto &clock = h.clock();
        const auto &budget = h.server().bodyBudget();
        bool started = false;
        h.server().context().router.addAsync("POST", "slow", Router::Access::Public,
                                             [&](ApiRequest request) -> QCoro::Task<ApiReply> {
            started = true;
            co_await clock.sleep(1000);
            co_return ApiReply::json({{"size", request.body.size()}});
        });
        const QByteArray body(40 * 1024, ' ');
        auto client = std::make_unique<RawHttpClient>(h.server().port());
        client->send(rawRequest("POST", "/slow", {"Content-Type: application/json"}, body));
        QTRY_VERIFY(started);
        QVERIFY2(budget.held() >= body.size(), QByteArray::number(budget.held()));
        if (clientStays) {
            clock.advance(1000);
            const auto reply = client->next();
            QVERIFY(reply);
            QCOMPARE(reply->json().value("size").toInteger(), body.size());
        } else {
            client.reset();
            QTRY_COMPARE(budget.held(), 0);
            clock.advance(1000);
        }
        QCOMPARE(budget.held(), 0);
    }

    // A request acts only if its session still holds once its body is in: a
    // sign-out while the body comes refuses it, as the head would have been.
    void aSessionEndedWhileTheBodyCameIsRefused_data()
    {
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<QByteArray>("target");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("effectPath");
        QTest::addColumn<int>("effectAbsentStatus");
        QTest::newRow("profile") << QByteArray("PATCH") << QByteArray("/me/profile")
                                 << QJsonDocument(profile("3 rue de la Paix")).toJson(QJsonDocument::Compact)
                                 << "me" << 200;
        QTest::newRow("photo") << QByteArray("PUT") << QByteArray("/me/avatar") << appPhoto(false)
                               << "avatar/Zo%C3%A9" << 404;
    }
    void aSessionEndedWhileTheBodyCameIsRefused()
    {
        QFETCH(QByteArray, method);
        QFETCH(QByteArray, target);
        QFETCH(QByteArray, body);
        QFETCH(QString, effectPath);
        QFETCH(int, effectAbsentStatus);
        ServerHarness h;
        const auto token = h.signUp("Zoé", "zoe@example.com");
        const auto &budget = h.server().bodyBudget();
        RawHttpClient client(h.server().port());
        client.send(rawRequest(method, target, {bearer(token), "Content-Length: " + QByteArray::number(body.size())})
                    + body.first(5));
        // The head has been judged: its body is being read.
        QTRY_VERIFY(budget.held() >= 5);
        QCOMPARE(h.post("auth/signout", {}, token).status, 200);
        QCOMPARE(h.get("me", token).status, 401);
        client.send(body.sliced(5));
        const auto reply = client.next();
        QVERIFY(reply);
        QCOMPARE(reply->status, 401);
        QCOMPARE(reply->json().value("error").toString(), ApiReply::unauthorizedCode);
        QCOMPARE(budget.held(), 0);

        const auto again = h.post("auth/signin", {{"identifier", "Zoé"}, {"password", "motdepasse"}})
                               .json().value("token").toString();
        QVERIFY(!again.isEmpty());
        const auto effect = h.get(effectPath, again);
        QCOMPARE(effect.status, effectAbsentStatus);
        if (effect.status == 200)
            QCOMPARE(effect.json().value("account").toObject().value("address").toString(), QString());
    }

    // A request head comes whole within a few seconds of the connection's
    // start, or of its own first byte for a later one; between requests the
    // idle minute holds.
    void aHeadThatDoesNotComeWholeEndsItsConnection_data()
    {
        QTest::addColumn<bool>("afterAnAnswer");
        QTest::addColumn<QByteArray>("begun");
        QTest::newRow("nothing sent") << false << QByteArray();
        QTest::newRow("half a head") << false << QByteArray("GET /hello HTTP/1.1\r\nHo");
        QTest::newRow("half a later head, after an idle while") << true << QByteArray("GET /hello HTTP/1.1\r\nHo");
    }
    void aHeadThatDoesNotComeWholeEndsItsConnection()
    {
        QFETCH(bool, afterAnAnswer);
        QFETCH(QByteArray, begun);
        BareFront front;
        front.router.add("GET", "hello", Router::Access::Public, [](const ApiRequest &) { return ApiReply::ok(); });
        const QByteArray whole = rawRequest("GET", "/hello");
        RawHttpClient kept(front.listener.port());
        RawHttpClient cut(front.listener.port());
        QTRY_COMPARE(front.listener.connections(), 2);
        if (afterAnAnswer) {
            for (auto *client : {&kept, &cut}) {
                client->send(whole);
                QVERIFY(client->next());
            }
            front.clock.advance(HttpConnection::IdleTimeoutMs / 2);
        }
        for (auto *client : {&kept, &cut})
            client->send(begun);
        // What was sent is in before the clock moves on.
        QTRY_VERIFY(std::ranges::all_of(front.sockets(), [&](const QTcpSocket *socket) {
            return socket->bytesAvailable() == begun.size();
        }));
        front.clock.advance(HttpConnection::HeadTimeoutMs - 1);
        kept.send(whole.sliced(begun.size()));
        const auto reply = kept.next();
        QVERIFY(reply);
        QCOMPARE(reply->status, 200);
        front.clock.advance(1);
        QVERIFY(cut.waitForDisconnect());
        // Between requests, past the head's few seconds, the idle minute holds.
        front.clock.advance(2 * HttpConnection::HeadTimeoutMs);
        kept.send(whole);
        QVERIFY(kept.next());
    }

    // A body must arrive whole within a head's few seconds of its head, and
    // its length's time at a slow link's pace: one that trickles ends its
    // connection, whatever its route.
    void aBodyThatDoesNotComeWholeInTimeEndsItsConnection_data()
    {
        QTest::addColumn<qint64>("length");
        QTest::newRow("a sign-in's few hundred bytes") << qint64(200);
        QTest::newRow("a photo of 160 KiB") << qint64(160 * 1024);
    }
    void aBodyThatDoesNotComeWholeInTimeEndsItsConnection()
    {
        QFETCH(qint64, length);
        BareFront front;
        front.router.add("POST", "note", Router::Access::Public, [](const ApiRequest &) { return ApiReply::ok(); },
                         {1024 * 1024, ApiReply::busy()});
        const auto head = rawRequest("POST", "/note", {"Content-Length: " + QByteArray::number(length)});
        RawHttpClient kept(front.listener.port());
        RawHttpClient cut(front.listener.port());
        for (auto *client : {&kept, &cut})
            client->send(head + "1");
        QTRY_COMPARE(front.listener.bodyBudget().held(), 2);
        const auto due = HttpConnection::HeadTimeoutMs + length * 1000 / HttpConnection::BodyBytesPerSecond;
        front.clock.advance(due - 1);
        kept.send(QByteArray(length - 1, '2'));
        const auto reply = kept.next();
        QVERIFY(reply);
        QCOMPARE(reply->status, 200);
        front.clock.advance(1);
        QVERIFY(cut.waitForDisconnect());
        QTRY_COMPARE(front.listener.bodyBudget().held(), 0);
    }

    // A client that expects to be told to send its body is told so once its
    // head is accepted, and is answered at once, with no interim answer, when
    // its head is refused.
    void aBodyExpectedToContinueIsAskedForOnceItsHeadIsAccepted_data()
    {
        QTest::addColumn<QByteArray>("target");
        QTest::addColumn<qint64>("length");
        QTest::addColumn<int>("status"); // the final answer to a head refused; 0 when accepted
        QTest::newRow("accepted") << QByteArray("/note") << qint64(10) << 0;
        QTest::newRow("past the route's size") << QByteArray("/note") << qint64(2048) << 503;
        QTest::newRow("without a session") << QByteArray("/private") << qint64(10) << 401;
    }
    void aBodyExpectedToContinueIsAskedForOnceItsHeadIsAccepted()
    {
        QFETCH(QByteArray, target);
        QFETCH(qint64, length);
        QFETCH(int, status);
        BareFront front;
        front.router.add("POST", "note", Router::Access::Public, [](const ApiRequest &) { return ApiReply::ok(); },
                         {1024, ApiReply::busy()});
        front.router.add("POST", "private", Router::Access::User, [](const ApiRequest &) { return ApiReply::ok(); });
        RawHttpClient client(front.listener.port());
        client.send(rawRequest("POST", target,
                               {"Expect: 100-continue", "Content-Length: " + QByteArray::number(length)}));
        auto reply = client.next();
        QVERIFY(reply);
        if (status) {
            QCOMPARE(reply->status, status);
            return;
        }
        QCOMPARE(reply->status, 100);
        client.send(QByteArray(length, 'n'));
        reply = client.next();
        QVERIFY(reply);
        QCOMPARE(reply->status, 200);
    }

    // A connection that has sent nothing waits on its head's few seconds
    // alone: a flood of silent connections holds thousands, and each timer
    // the event loop holds slows the start and end of the others.
    void aSilentConnectionWaitsOnOneTimer()
    {
        BareFront front;
        const auto before = front.clock.pending();
        RawHttpClient silent(front.listener.port());
        QTRY_COMPARE(front.listener.connections(), 1);
        QCOMPARE(front.clock.pending(), before + 1);
    }

    // An answer the kernel takes whole at once sets no timer of its own: a
    // connection answered waits on its head's few seconds and its idle
    // minute alone, however many come and go.
    void anAnswerTakenAtOnceSetsNoTimer()
    {
        BareFront front;
        front.router.add("GET", "hello", Router::Access::Public, [](const ApiRequest &) { return ApiReply::ok(); });
        const auto before = front.clock.pending();
        RawHttpClient client(front.listener.port());
        client.send(rawRequest("GET", "/hello"));
        QVERIFY(client.next());
        QCOMPARE(front.clock.pending(), before + 2);
    }

    // Connections are bounded for each client address and for the whole
    // server: one more is answered 503 "busy" and closed at once, and a slot
    // is given back when its connection goes.
    void connectionsPastTheirBoundAreTurnedAway_data()
    {
        QTest::addColumn<QStringList>("heldFrom");
        QTest::addColumn<bool>("underWay");
        QTest::addColumn<QString>("refusedFrom");
        QTest::newRow("past the address's share")
            << QStringList{"127.0.0.2", "127.0.0.2", "127.0.0.2"} << false << "127.0.0.2";
        // Every place holds a body on its way, ahead of a slow link's pace: none yields.
        QTest::newRow("past the whole server's bound")
            << QStringList{"127.0.0.2", "127.0.0.3", "127.0.0.5", "127.0.0.6", "127.0.0.7"} << true << "127.0.0.4";
    }
    void connectionsPastTheirBoundAreTurnedAway()
    {
        QFETCH(QStringList, heldFrom);
        QFETCH(bool, underWay);
        QFETCH(QString, refusedFrom);
        ServerOptions options;
        options.connectionsPerAddress = 3;
        options.connections = 5;
        ServerHarness h(options);
        const auto port = h.server().port();
        std::vector<std::unique_ptr<RawHttpClient>> held;
        for (const auto &address : heldFrom) {
            held.push_back(std::make_unique<RawHttpClient>(port, QHostAddress(address)));
            if (underWay)
                held.back()->send(rawRequest("POST", "/auth/signup", {"Content-Type: application/json",
                                                                      "Content-Length: 40000"})
                                  + "{" + QByteArray(19'999, ' '));
        }
        if (underWay)
            QTRY_VERIFY(h.server().bodyBudget().held() >= heldFrom.size() * 20'000);

        RawHttpClient refused(port, QHostAddress(refusedFrom));
        refused.send(rawRequest("GET", "/pseudo/available?pseudo=abc"));
        const auto reply = refused.next();
        QVERIFY(reply);
        QCOMPARE(reply->status, 503);
        QCOMPARE(reply->json().value("error").toString(), QStringLiteral("busy"));
        QCOMPARE(reply->header("Connection"), QByteArray("close"));
        QVERIFY(refused.waitForDisconnect());

        // Those held are served as ever.
        held.back()->send(underWay ? QByteArray(19'999, ' ') + "}" : rawRequest("GET", "/pseudo/available?pseudo=abc"));
        const auto answer = held.back()->next();
        QVERIFY(answer);
        QCOMPARE(answer->status, underWay ? 400 : 200);

        held.front().reset();
        QTRY_VERIFY(served(port, QHostAddress(refusedFrom)));
    }

    // When every place is taken, a newcomer takes the place of the
    // connection quiet the longest, since its start or its last answer,
    // whatever its address and whatever the newcomer's holds.
    void theConnectionQuietTheLongestYields_data()
    {
        QTest::addColumn<QStringList>("heldFrom");
        QTest::addColumn<QList<int>>("answered"); // asked and answered in turn once all are held
        QTest::addColumn<QString>("newcomerFrom");
        QTest::addColumn<int>("yielded");
        const QString a = "127.0.3.1", b = "127.0.3.2", c = "127.0.3.3";
        QTest::newRow("from an address holding one, beside one holding four")
            << QStringList{b, a, a, b, a, a} << QList<int>() << "127.0.0.2" << 0;
        QTest::newRow("to a newcomer from the address holding the most")
            << QStringList{b, a, a, a, a, c} << QList<int>() << a << 0;
        QTest::newRow("every address holding one")
            << QStringList{"127.0.3.1", "127.0.3.2", "127.0.3.3", "127.0.3.4", "127.0.3.5", "127.0.3.6"}
            << QList<int>() << "127.0.0.2" << 0;
        QTest::newRow("quiet since its last answer")
            << QStringList{a, b, c} << QList<int>{0, 2} << "127.0.0.2" << 1;
        QTest::newRow("the one answered first") << QStringList{a, b, c} << QList<int>{2, 0, 1} << "127.0.0.2" << 2;
    }
    void theConnectionQuietTheLongestYields()
    {
        QFETCH(QStringList, heldFrom);
        QFETCH(QList<int>, answered);
        QFETCH(QString, newcomerFrom);
        QFETCH(int, yielded);
        ServerOptions options;
        options.connections = int(heldFrom.size());
        BareFront front(options);
        front.router.add("GET", "hello", Router::Access::Public, [](const ApiRequest &) { return ApiReply::ok(); });
        std::vector<std::unique_ptr<RawHttpClient>> held;
        for (const auto &address : heldFrom) {
            held.push_back(std::make_unique<RawHttpClient>(front.listener.port(), QHostAddress(address)));
            QTRY_COMPARE(front.listener.connections(), int(held.size()));
            front.clock.advance(1000);
        }
        for (const int i : answered) {
            held[i]->send(rawRequest("GET", "/hello"));
            QVERIFY(held[i]->next());
            front.clock.advance(1000);
        }
        RawHttpClient newcomer(front.listener.port(), QHostAddress(newcomerFrom));
        newcomer.send(rawRequest("GET", "/hello"));
        const auto reply = newcomer.next();
        QVERIFY(reply);
        QCOMPARE(reply->status, 200);
        QVERIFY(held[yielded]->waitForDisconnect());
        for (int i = 0; i < int(held.size()); ++i) {
            if (i == yielded)
                continue;
            held[i]->send(rawRequest("GET", "/hello"));
            const auto answer = held[i]->next();
            QVERIFY2(answer, QByteArray::number(i));
            QCOMPARE(answer->status, 200);
        }
    }

    // A connection whose body is on its way stands as one quiet since when
    // that much of it would have come at a slow link's pace: a body that
    // trickles yields before connections opened since it began, and one ahead
    // of that pace, as a person's comes, never does, though it began first;
    // nor does a connection whose answer is being made. A newcomer is turned
    // away once none may yield.
    void aBodyThatTricklesYieldsBeforeAPersonsRequest()
    {
        ServerOptions options;
        options.connections = 4;
        BareFront front(options);
        front.router.add("POST", "note", Router::Access::Public, [](const ApiRequest &) { return ApiReply::ok(); },
                         {1024 * 1024, ApiReply::busy()});
        auto &clock = front.clock;
        int slowStarted = 0;
        front.router.addAsync("GET", "slow", Router::Access::Public, [&](ApiRequest) -> QCoro::Task<ApiReply> {
            ++slowStarted;
            co_await clock.sleep(5000);
            co_return ApiReply::ok();
        });
        const auto port = front.listener.port();
        const auto &bodies = front.listener.bodyBudget();
        // Three seconds of a photo at a link's pace, sent at once.
        const qint64 photoSent = 3 * HttpConnection::BodyBytesPerSecond;
        RawHttpClient person(port, QHostAddress("127.0.3.1"));
        person.send(rawRequest("POST", "/note", {"Content-Length: " + QByteArray::number(4 * photoSent)})
                    + QByteArray(photoSent, 'p'));
        QTRY_VERIFY(bodies.held() >= photoSent);
        clock.advance(1000);
        RawHttpClient trickling(port, QHostAddress("127.0.3.2"));
        const auto held = bodies.held();
        trickling.send(rawRequest("POST", "/note", {"Content-Length: 200"}) + "{");
        QTRY_COMPARE(bodies.held(), held + 1);
        clock.advance(1000);
        RawHttpClient silent(port, QHostAddress("127.0.3.3"));
        RawHttpClient answering(port, QHostAddress("127.0.3.4"));
        answering.send(rawRequest("GET", "/slow"));
        QTRY_COMPARE(slowStarted, 1);
        QCOMPARE(front.listener.connections(), 4);
        clock.advance(500);

        // Each newcomer's answer is being made in turn.
        std::vector<std::unique_ptr<RawHttpClient>> newcomers;
        const auto newcomer = [&](int n) {
            const QHostAddress from(QStringLiteral("127.0.0.%1").arg(n));
            newcomers.push_back(std::make_unique<RawHttpClient>(port, from));
            newcomers.back()->send(rawRequest("GET", "/slow"));
        };
        for (auto *yielding : {&trickling, &silent}) {
            newcomer(int(newcomers.size()) + 2);
            QVERIFY(yielding->waitForDisconnect());
            QTRY_COMPARE(slowStarted, int(newcomers.size()) + 1);
        }
        newcomer(9);
        const auto refused = newcomers.back()->next();
        QVERIFY(refused);
        QCOMPARE(refused->status, 503);

        person.send(QByteArray(3 * photoSent, 'p'));
        auto reply = person.next();
        QVERIFY(reply);
        QCOMPARE(reply->status, 200);
        clock.advance(5000);
        for (auto *client : {&answering, newcomers[0].get(), newcomers[1].get()}) {
            reply = client->next();
            QVERIFY(reply);
            QCOMPARE(reply->status, 200);
        }
    }

    // A person's app holds its socket and a quiet connection; strangers hold
    // the other places with one connection each, as quiet. Newcomers take the
    // places of the strangers quiet longer, and the person's next connection
    // is served: her address holding more than any stranger's costs her
    // nothing, and her socket never yields.
    void aPersonKeepsHerPlacesAgainstStrangersHoldingOneEach()
    {
        ServerOptions options;
        options.connections = 6;
        ServerHarness h(options);
        const auto port = h.server().port();
        const auto token = signUpFrom(port, QHostAddress("127.0.0.3"), "Zoé");
        QVERIFY(!token.isEmpty());
        const auto asked = [&](RawHttpClient &client, const QByteArray &request) {
            client.send(request);
            const auto reply = client.next();
            return reply ? reply->status : 0;
        };
        const auto me = rawRequest("GET", "/me", {bearer(token)});
        const auto available = rawRequest("GET", "/pseudo/available?pseudo=abc");
        auto socket = h.openSocket(token);
        QVERIFY(socket->waitForFrame("hello"));
        h.clock().advance(1000);
        std::vector<std::unique_ptr<RawHttpClient>> strangers;
        for (int i = 1; i <= 4; ++i) {
            strangers.push_back(std::make_unique<RawHttpClient>(port, QHostAddress(QStringLiteral("127.0.4.%1").arg(i))));
            QCOMPARE(asked(*strangers.back(), available), 200);
            h.clock().advance(1000);
        }
        RawHttpClient kept(port);
        QCOMPARE(asked(kept, me), 200);
        h.clock().advance(1000);

        RawHttpClient stranger(port, QHostAddress("127.0.4.9"));
        QCOMPARE(asked(stranger, available), 200);
        QCOMPARE(asked(kept, me), 200);
        RawHttpClient next(port);
        QCOMPARE(asked(next, me), 200);
        QVERIFY(socket->sync());
        QCOMPARE(socket->socket.state(), QAbstractSocket::ConnectedState);
    }

    // WebSockets never yield, so they never hold every place: past three
    // quarters of them a handshake is answered 503 "busy", and another
    // person's request still finds a place; the sockets open stay.
    void webSocketsLeaveRoomForRequests()
    {
        ServerOptions options;
        options.connections = 4;
        ServerHarness h(options);
        const auto port = h.server().port();
        const auto token = signUpFrom(port, QHostAddress("127.0.0.2"), "Zoé");
        QVERIFY(!token.isEmpty());
        std::vector<std::unique_ptr<SocketClient>> sockets;
        for (int i = 0; i < 3; ++i) {
            sockets.push_back(h.openSocket(token));
            QVERIFY(sockets.back()->waitForFrame("hello"));
        }
        RawHttpClient handshake(port, QHostAddress("127.0.0.3"));
        handshake.send(rawRequest("GET", "/ws", {bearer(token), "Upgrade: websocket", "Connection: Upgrade",
                                                 "Sec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==",
                                                 "Sec-WebSocket-Version: 13"}));
        const auto reply = handshake.next();
        QVERIFY(reply);
        QCOMPARE(reply->status, 503);
        QCOMPARE(reply->json().value("error").toString(), QStringLiteral("busy"));
        QVERIFY(handshake.waitForDisconnect());

        QVERIFY(served(port, QHostAddress("127.0.0.4")));
        for (const auto &socket : sockets) {
            QVERIFY(socket->sync());
            QCOMPARE(socket->socket.state(), QAbstractSocket::ConnectedState);
        }
    }

    // A connection handed over on "/ws" holds its slot until its socket is
    // gone: a WebSocket until it closes, a handshake that fails until the
    // server drops it.
    void anUpgradedConnectionHoldsItsSlotUntilItsSocketGoes_data()
    {
        QTest::addColumn<bool>("handshakeFails");
        QTest::newRow("a WebSocket closed by its client") << false;
        QTest::newRow("a handshake that fails") << true;
    }
    void anUpgradedConnectionHoldsItsSlotUntilItsSocketGoes()
    {
        QFETCH(bool, handshakeFails);
        ServerOptions options;
        options.connectionsPerAddress = 1;
        ServerHarness h(options);
        const auto port = h.server().port();
        const auto token = signUpFrom(port, QHostAddress("127.0.0.2"), "Zoé");
        QVERIFY(!token.isEmpty());
        if (handshakeFails) {
            RawHttpClient client(port, QHostAddress::LocalHost);
            QVERIFY(!served(port, QHostAddress::LocalHost));
            client.send(rawRequest("GET", "/ws", {"Upgrade: websocket", "Connection: Upgrade"}));
            QVERIFY(client.waitForDisconnect());
        } else {
            auto socket = h.openSocket(token);
            QVERIFY(socket->waitForFrame("hello"));
            QVERIFY(!served(port, QHostAddress::LocalHost));
            socket->socket.close();
            QVERIFY(socket->waitForDisconnect());
        }
        QTRY_VERIFY(served(port, QHostAddress::LocalHost));
    }

    // The server's connections stay below the descriptors it may open: the
    // soft limit goes up to the hard one at start, and past the bound drawn
    // from it a new connection takes the place of a quiet one, never left
    // unaccepted.
    void connectionsStayWithinTheDescriptorLimit_data()
    {
        QTest::addColumn<rlim_t>("soft");
        QTest::addColumn<rlim_t>("hard");
        QTest::newRow("soft limit below the hard one") << rlim_t(128) << rlim_t(0);
        QTest::newRow("hard limit of 128") << rlim_t(128) << rlim_t(128);
        QTest::newRow("soft limit raised to a hard one of 128") << rlim_t(64) << rlim_t(128);
    }
    void connectionsStayWithinTheDescriptorLimit()
    {
        QFETCH(rlim_t, soft);
        QFETCH(rlim_t, hard);
        rlimit ours = {};
        QCOMPARE(getrlimit(RLIMIT_NOFILE, &ours), 0);
        const auto hardLimit = hard ? hard : ours.rlim_max;
        QTemporaryDir dir;
        const auto portFile = dir.filePath("port");
        QProcess server;
        server.setChildProcessModifier([soft, hardLimit] {
            const rlimit limit = {soft, hardLimit};
            setrlimit(RLIMIT_NOFILE, &limit);
        });
        server.start(serverExecutable(), {"--port", "0", "--database", ":memory:", "--port-file", portFile,
                                          "--hash-iterations", "1000"});
        QVERIFY(server.waitForStarted());
        QTRY_VERIFY(QFileInfo(portFile).size() > 0);
        QFile file(portFile);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const auto port = quint16(file.readAll().toUInt());

        QFile limits(QStringLiteral("/proc/%1/limits").arg(server.processId()));
        QVERIFY(limits.open(QIODevice::ReadOnly));
        const auto line = QString::fromLatin1(limits.readAll()).split('\n').filter("Max open files").value(0);
        QCOMPARE(line.simplified().split(' ').value(3).toULongLong(), quint64(hardLimit));

        // Twice the descriptors of a 128 limit, from as many addresses, that
        // never send a byte.
        std::vector<std::unique_ptr<RawHttpClient>> flood;
        for (int i = 0; i < 256; ++i)
            flood.push_back(std::make_unique<RawHttpClient>(port, QHostAddress(QStringLiteral("127.0.1.%1").arg(i))));
        // A newcomer is served: below the bound, or in the place of one that yields.
        RawHttpClient newcomer(port, QHostAddress("127.0.0.2"));
        newcomer.send(rawRequest("GET", "/pseudo/available?pseudo=abc"));
        const auto reply = newcomer.next();
        QVERIFY(reply);
        QCOMPARE(reply->status, 200);
        flood.clear();
        QTRY_VERIFY(served(port, QHostAddress("127.0.0.2")));
        server.kill();
        server.waitForFinished();
    }

    // Connections that ask without reading hold no more than the ceiling all
    // together, while one that reads is served in full, though it is sent
    // several times the ceiling in all; what the connections held is given
    // back as they go.
    void connectionsThatDoNotReadStayUnderTheCeiling()
    {
        const qint64 ceiling = 256 * 1024;
        BareFront front({}, ceiling);
        const auto &budget = front.listener.connectionBudget();
        qint64 mostHeld = 0;
        const qsizetype page = 8 * 1024;
        addPage(front.router, page, [&] { mostHeld = qMax(mostHeld, budget.held()); });
        QStringList addresses;
        for (int i = 1; i <= 16; ++i)
            addresses << QStringLiteral("127.0.3.%1").arg(i);
        auto silent = floodWithSilentClients(front, addresses, 400);
        mostHeld = qMax(mostHeld, budget.held());
        QVERIFY2(mostHeld <= ceiling, QByteArray::number(mostHeld));

        RawHttpClient reader(front.listener.port(), QHostAddress("127.0.0.2"));
        const int requests = 100;
        QByteArray batch;
        for (int i = 0; i < requests; ++i)
            batch += rawRequest("GET", "/page");
        QVERIFY(requests * page > 3 * ceiling);
        reader.send(batch);
        for (int i = 0; i < requests; ++i) {
            const auto reply = reader.next();
            QVERIFY2(reply, QByteArray::number(i));
            QCOMPARE(reply->body.size(), page);
        }
        QVERIFY2(mostHeld <= ceiling, QByteArray::number(mostHeld));

        silent.clear();
        QTRY_COMPARE(budget.held(), 0);
    }

    // Connections that ask once and never read hold their answers: past the
    // ceiling, those that have taken none of theirs for a while are closed,
    // the one holding the most first, until the sum is under it; one that
    // reads as slowly, asking again once it has read, is not.
    void connectionsThatDoNotTakeTheirAnswersAreClosedPastTheCeiling()
    {
        const qint64 ceiling = 256 * 1024;
        BareFront front({}, ceiling);
        const auto &budget = front.listener.connectionBudget();
        const qsizetype page = 128 * 1024;
        addPage(front.router, page);
        front.router.add("GET", "large", Router::Access::Public, [](const ApiRequest &) {
            ApiReply reply;
            reply.body = QByteArray(192 * 1024, 'l');
            reply.contentType = "text/plain";
            return reply;
        });
        const auto request = rawRequest("GET", "/page");
        SilentClient reader(front.listener.port(), QHostAddress("127.0.0.3"), request);
        QVERIFY(reader.sendSome());
        std::vector<std::unique_ptr<SilentClient>> silent;
        for (int i = 1; i <= 6; ++i) {
            silent.push_back(std::make_unique<SilentClient>(front.listener.port(),
                                                            QHostAddress(QStringLiteral("127.0.3.%1").arg(i)),
                                                            i == 3 ? rawRequest("GET", "/large") : request));
            QVERIFY(silent.back()->sendSome());
        }
        QTRY_VERIFY(front.sockets().size() == 7 && std::ranges::all_of(front.sockets(), [](const QTcpSocket *socket) {
            return socket->bytesToWrite() > 0;
        }));
        QVERIFY2(budget.held() > 2 * ceiling, QByteArray::number(budget.held()));

        // The reader takes its answers as the time passes; the others take nothing.
        int answers = 0;
        const auto readOn = [&] {
            if (!reader.receiveSome())
                return false;
            if (reader.received().count("HTTP/1.1 200 OK") > answers
                && reader.received().size() >= (answers + 1) * page) {
                ++answers;
                reader.send(request);
                return true;
            }
            return false;
        };
        for (int step = 0; step < 4; ++step) {
            front.clock.advance(HttpConnection::StallMs / 2);
            QVERIFY(QTest::qWaitFor(readOn, 5000));
        }
        QTRY_VERIFY2(budget.held() <= ceiling, QByteArray::number(budget.held()));
        QVERIFY(!silent[2]->receiveSome());
        QVERIFY(std::ranges::any_of(silent, [](const auto &client) { return !client->receiveSome(); }));
        QVERIFY(QTest::qWaitFor(readOn, 5000));
    }

    // Many connections from one address that each ask once and never read:
    // once all hold half the ceiling, those of an address holding more than
    // its even part wait, their requests read, so that what they hold stays
    // near the ceiling; another address is answered at once.
    void anAddressHoldingMoreThanItsPartWaits()
    {
        const qint64 ceiling = 256 * 1024;
        BareFront front({}, ceiling);
        const auto &budget = front.listener.connectionBudget();
        const qsizetype page = 128 * 1024;
        int answered = 0;
        addPage(front.router, page, [&] { ++answered; });
        std::vector<std::unique_ptr<SilentClient>> silent;
        for (int i = 0; i < 12; ++i) {
            silent.push_back(std::make_unique<SilentClient>(front.listener.port(), QHostAddress("127.0.3.1"),
                                                            rawRequest("GET", "/page")));
            QVERIFY(silent.back()->sendSome());
        }
        // Each request is read: answered, or waiting with nothing left unread.
        QTRY_VERIFY(front.listener.connections() == 12
                    && std::ranges::all_of(front.sockets(), [](const QTcpSocket *socket) {
                           return socket->bytesAvailable() == 0;
                       }));
        QVERIFY2(answered < 12, QByteArray::number(answered));
        QVERIFY2(budget.held() <= ceiling + page + 1024, QByteArray::number(budget.held()));

        RawHttpClient other(front.listener.port(), QHostAddress("127.0.0.2"));
        other.send(rawRequest("GET", "/page"));
        const auto reply = other.next();
        QVERIFY(reply);
        QCOMPARE(reply->body.size(), page);
    }

    // Clients that read, each owed an answer larger than the ceiling, are
    // never closed for the sum: what they hold drains as they read, and
    // each asks again and is answered in full.
    void clientsThatReadAreNotClosedPastTheCeiling()
    {
        const qint64 ceiling = 256 * 1024;
        BareFront front({}, ceiling);
        const auto &budget = front.listener.connectionBudget();
        const qsizetype page = 2 * ceiling;
        addPage(front.router, page);
        const auto request = rawRequest("GET", "/page");
        std::vector<std::unique_ptr<SilentClient>> readers;
        for (int i = 1; i <= 8; ++i) {
            readers.push_back(std::make_unique<SilentClient>(front.listener.port(),
                                                             QHostAddress(QStringLiteral("127.0.3.%1").arg(i)), request));
            QVERIFY(readers.back()->sendSome());
        }
        QTRY_VERIFY(front.sockets().size() == readers.size()
                    && std::ranges::all_of(front.sockets(), [](const QTcpSocket *socket) {
                           return socket->bytesToWrite() > 0;
                       }));
        QVERIFY2(budget.held() > 2 * ceiling, QByteArray::number(budget.held()));
        const auto whole = [&](const SilentClient &reader, int answers) {
            return reader.received().count("HTTP/1.1 200 OK") == answers
                   && reader.received().size() >= answers * page;
        };
        for (int round = 1; round <= 2; ++round) {
            int open = 0;
            QVERIFY(QTest::qWaitFor([&] {
                open = int(std::ranges::count_if(readers, [](const auto &reader) { return reader->receiveSome(); }));
                return open < int(readers.size())
                       || std::ranges::all_of(readers, [&](const auto &reader) { return whole(*reader, round); });
            }, 10'000));
            QCOMPARE(open, int(readers.size()));
            for (auto &reader : readers)
                reader->send(request);
        }
    }

    // A connection that holds more than its part while others hold the
    // server at half its ceiling waits for its answers, its requests read,
    // and gets them all once the others are gone.
    void aConnectionHeldBackIsAnsweredOnceOthersGo()
    {
        const qint64 ceiling = 256 * 1024;
        BareFront front({}, ceiling);
        const auto &budget = front.listener.connectionBudget();
        // Two pages wait for each of the two that do not read, whole: more
        // than half the ceiling in all, less than the ceiling.
        addPage(front.router, 48 * 1024);
        int answered = 0;
        front.router.add("GET", "small", Router::Access::Public, [&](const ApiRequest &) {
            ++answered;
            return ApiReply::ok();
        });
        auto silent = floodWithSilentClients(front, {"127.0.3.1", "127.0.3.2"}, 400);
        QVERIFY2(budget.held() >= ceiling / 2, QByteArray::number(budget.held()));
        // Connections that hold nothing: the part of each is the smaller.
        std::vector<std::unique_ptr<RawHttpClient>> idle;
        for (int i = 0; i < 8; ++i)
            idle.push_back(std::make_unique<RawHttpClient>(front.listener.port(), QHostAddress("127.0.0.3")));
        QTRY_COMPARE(front.listener.connections(), 10);

        RawHttpClient reader(front.listener.port(), QHostAddress("127.0.0.2"));
        const int requests = 2000;
        QByteArray batch;
        for (int i = 0; i < requests; ++i)
            batch += rawRequest("GET", "/small");
        reader.send(batch);
        QTRY_VERIFY(std::ranges::any_of(front.sockets(), [&](const QTcpSocket *socket) {
            return socket->bytesAvailable() > ceiling / 10;
        }));
        QCOMPARE(answered, 0);

        silent.clear();
        for (int i = 0; i < requests; ++i) {
            const auto reply = reader.next();
            QVERIFY2(reply, QByteArray::number(i));
            QCOMPARE(reply->status, 200);
        }
    }

    // The kernel holds little of what a client sends ahead of the server's
    // reading: each accepted socket's receive buffer is bounded, from the
    // connection's start.
    void theKernelReceiveBufferIsBounded()
    {
        BareFront front;
        addPage(front.router, 8 * 1024);
        QByteArray batch;
        for (int i = 0; i < 10'000; ++i)
            batch += rawRequest("GET", "/page");
        SilentClient client(front.listener.port(), QHostAddress::LocalHost, batch);
        QVERIFY(client.connected());
        QTRY_COMPARE(front.sockets().size(), 1);
        const QPointer<QTcpSocket> server = front.sockets().front();
        const auto fd = int(server->socketDescriptor());
        // Held back by what it is owed, the server reads no further: what
        // comes on waits in the kernel, as much as it takes.
        const auto heldBack = [&] {
            const bool sentWhatGoes = client.sendSome();
            return sentWhatGoes && server && server->bytesToWrite() > HttpConnection::UnsentAnswerBytes;
        };
        QTRY_VERIFY(heldBack());
        int queued = 0;
        QCOMPARE(ioctl(fd, SIOCINQ, &queued), 0);
        int receiveBuffer = 0;
        socklen_t size = sizeof receiveBuffer;
        QCOMPARE(getsockopt(fd, SOL_SOCKET, SO_RCVBUF, &receiveBuffer, &size), 0);
        QVERIFY2(receiveBuffer <= 2 * HttpListener::ReceiveBufferBytes, QByteArray::number(receiveBuffer));
        QVERIFY2(queued <= 2 * HttpListener::ReceiveBufferBytes, QByteArray::number(queued));
    }

    // A photo as large as a route takes arrives whole while connections that
    // do not read hold the server at its ceiling.
    void aLargeUploadArrivesWholeAtTheCeiling_data()
    {
        QTest::addColumn<QByteArray>("photo");
        QTest::newRow("the heaviest photo the app makes") << appPhoto(true);
        QByteArray cap(2 * 1024 * 1024, Qt::Uninitialized);
        QRandomGenerator random(7);
        random.fillRange(reinterpret_cast<quint32 *>(cap.data()), cap.size() / sizeof(quint32));
        QTest::newRow("a photo at the avatar's cap") << cap;
    }
    void aLargeUploadArrivesWholeAtTheCeiling()
    {
        QFETCH(QByteArray, photo);
        const qint64 ceiling = 256 * 1024;
        BareFront front({}, ceiling);
        const auto &budget = front.listener.connectionBudget();
        qint64 mostHeld = 0;
        addPage(front.router, 8 * 1024);
        front.router.add("PUT", "photo", Router::Access::Public, [&](const ApiRequest &request) {
            mostHeld = qMax(mostHeld, budget.held());
            return ApiReply::json({{"size", request.body.size()},
                                   {"sha1", QString::fromLatin1(QCryptographicHash::hash(request.body,
                                                                QCryptographicHash::Sha1).toHex())}});
        }, {2 * 1024 * 1024, ApiReply::busy()});
        QStringList addresses;
        for (int i = 1; i <= 16; ++i)
            addresses << QStringLiteral("127.0.3.%1").arg(i);
        const auto silent = floodWithSilentClients(front, addresses, 400);

        RawHttpClient uploader(front.listener.port(), QHostAddress("127.0.0.2"));
        uploader.send(rawRequest("PUT", "/photo", {"Content-Type: image/jpeg"}, photo));
        const auto reply = uploader.next(false, 10'000);
        QVERIFY(reply);
        QCOMPARE(reply->status, 200);
        QCOMPARE(reply->json().value("size").toInteger(), photo.size());
        QCOMPARE(reply->json().value("sha1").toString(),
                 QString::fromLatin1(QCryptographicHash::hash(photo, QCryptographicHash::Sha1).toHex()));
        QVERIFY2(mostHeld <= ceiling, QByteArray::number(mostHeld));
    }
};

QObject *makeHttpFrontTests()
{
    return new HttpFrontTests;
}

#include "tst_httpfront.moc"

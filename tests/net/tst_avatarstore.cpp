#include "AwaitTask.h"
#include "FixtureServer.h"
#include "core/Defaults.h"
#include "core/SecureStore.h"
#include "core/TestClock.h"
#include "net/Api.h"
#include "net/ApiError.h"
#include "net/AvatarImageProvider.h"
#include "net/AvatarStore.h"
#include "net/ServerConfig.h"
#include "net/SessionToken.h"

#include <QBuffer>
#include <QPainter>
#include <QRegularExpression>
#include <QSet>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

#include <memory>

using namespace velmorra;

namespace {

QByteArray encoded(const QImage &image, const char *format, int quality = -1)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format, quality);
    return bytes;
}

QImage flat(QColor color, QSize size = {4, 4})
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(color);
    return image;
}

QByteArray jpeg(QColor color, QSize size = {4, 4})
{
    return encoded(flat(color, size), "JPEG");
}

// JPEG keeps a flat colour within a step or two.
bool near(QColor shown, QColor expected)
{
    return qAbs(shown.red() - expected.red()) < 8 && qAbs(shown.green() - expected.green()) < 8
        && qAbs(shown.blue() - expected.blue()) < 8;
}

// Bodies that are images, but no JPEG.
QByteArray notJpeg(const QString &kind)
{
    if (kind == QLatin1String("GIF")) // one red pixel
        return QByteArray("GIF89a\x01\x00\x01\x00\x80\x00\x00\xff\x00\x00\x00\x00\x00,\x00\x00\x00\x00"
                          "\x01\x00\x01\x00\x00\x02\x02\x44\x01\x00;",
                          35);
    if (kind == QLatin1String("SVG"))
        return R"(<svg xmlns="http://www.w3.org/2000/svg" width="8" height="8"><rect width="8" height="8" fill="red"/></svg>)";
    return encoded(flat(Qt::red), kind.toLatin1().constData());
}

// An HTTP peer that holds every request until the test answers it, so a
// test decides in which order replies land.
class HoldingServer : public QObject {
public:
    HoldingServer()
    {
        server.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&server, &QTcpServer::newConnection, this, [this] {
            while (auto *socket = server.nextPendingConnection()) {
                QObject::connect(socket, &QTcpSocket::readyRead, this, [this, socket] {
                    buffers[socket] += socket->readAll();
                    const auto end = buffers[socket].indexOf("\r\n\r\n");
                    if (end < 0)
                        return;
                    held.append({socket, buffers[socket].left(end)});
                    buffers[socket].clear();
                });
            }
        });
    }
    QString base() const { return QStringLiteral("http://127.0.0.1:%1/").arg(server.serverPort()); }
    QByteArray requestLine(int i) const { return held[i].head.left(held[i].head.indexOf("\r\n")); }
    void answer(int i, int status, const QByteArray &body = {}, const QByteArray &headers = {})
    {
        held[i].socket->write("HTTP/1.1 " + QByteArray::number(status) + " X\r\nContent-Length: "
                              + QByteArray::number(body.size()) + "\r\n" + headers + "\r\n" + body);
    }

    struct Held {
        QTcpSocket *socket;
        QByteArray head;
    };
    QTcpServer server;
    QHash<QTcpSocket *, QByteArray> buffers;
    QList<Held> held;
};

using Headers = QList<QPair<QByteArray, QByteArray>>;

} // namespace

class TestAvatarStore : public QObject {
    Q_OBJECT

    std::unique_ptr<FixtureServer> fixture;
    std::unique_ptr<Defaults> defaults;
    std::unique_ptr<MemorySecureStore> secrets;
    std::unique_ptr<SessionToken> token;
    std::unique_ptr<TestClock> clock;
    std::unique_ptr<Api> api;
    std::unique_ptr<AvatarStore> store;

private slots:
    void init()
    {
        fixture = std::make_unique<FixtureServer>();
        defaults = std::make_unique<Defaults>();
        defaults->setValue(ServerConfig::overrideKey, fixture->baseUrl().toString());
        secrets = std::make_unique<MemorySecureStore>();
        token = std::make_unique<SessionToken>(*secrets);
        token->save(QStringLiteral("tok"));
        clock = std::make_unique<TestClock>();
        api = std::make_unique<Api>(*defaults);
        store = std::make_unique<AvatarStore>(*api, *token, *clock);
    }

    void signedOutNothingIsAsked()
    {
        token->save(std::nullopt);
        QVERIFY(store->image(QStringLiteral("zoe")).isNull());
        store->invalidate(QStringLiteral("zoe"));
        QTest::qWait(50);
        QVERIFY(fixture->requests.isEmpty());
    }

    void aPhotoIsRevalidatedJustAfterNinetySeconds()
    {
        QSignalSpy revisions(store.get(), &AvatarStore::revisionChanged);
        fixture->enqueue(200, jpeg(Qt::red), {{"ETag", "\"v1\""}});
        QVERIFY(store->image(QStringLiteral("Zoé")).isNull());
        QTRY_VERIFY(store->hasImage(QStringLiteral("zoé")));
        QCOMPARE(revisions.size(), 1);
        const auto &first = fixture->requests[0];
        QCOMPARE(first.method, QStringLiteral("GET"));
        QCOMPARE(first.path, QStringLiteral("/avatar/Zo%C3%A9"));
        QCOMPARE(first.header("Authorization"), QByteArray("Bearer tok"));
        QVERIFY(!first.hasHeader("If-None-Match"));

        // Another case of the same pseudo is the same entry.
        QVERIFY(near(store->image(QStringLiteral("ZOÉ")).pixelColor(0, 0), Qt::red));
        clock->advance(AvatarStore::photoTtlMs);
        store->image(QStringLiteral("zoé"));
        QTest::qWait(50);
        QCOMPARE(fixture->requests.size(), 1);

        clock->advance(1);
        fixture->enqueue(304, {});
        store->image(QStringLiteral("ZOÉ"));
        QTRY_COMPARE(fixture->requests.size(), 2);
        QCOMPARE(fixture->requests[1].path, QStringLiteral("/avatar/ZO%C3%89"));
        QCOMPARE(fixture->requests[1].header("If-None-Match"), QByteArray("\"v1\""));

        // A 304 keeps photo and tag and pushes the next check 90 s further
        // from its arrival.
        QTRY_VERIFY(!store->asking(QStringLiteral("zoé")));
        QVERIFY(store->hasImage(QStringLiteral("zoé")));
        QCOMPARE(revisions.size(), 1);
        clock->advance(AvatarStore::photoTtlMs);
        store->image(QStringLiteral("zoé"));
        QTest::qWait(50);
        QCOMPARE(fixture->requests.size(), 2);
        clock->advance(1);
        fixture->enqueue(304, {});
        store->image(QStringLiteral("zoé"));
        QTRY_COMPARE(fixture->requests.size(), 3);
        QCOMPARE(fixture->requests[2].header("If-None-Match"), QByteArray("\"v1\""));
    }

    void withoutAPhotoTheNextCheckComesAfterFiveMinutes()
    {
        QSignalSpy revisions(store.get(), &AvatarStore::revisionChanged);
        fixture->enqueue(404, {});
        store->image(QStringLiteral("nobody"));
        QTRY_COMPARE(fixture->requests.size(), 1);
        QTRY_VERIFY(!store->asking(QStringLiteral("nobody")));
        QCOMPARE(revisions.size(), 0); // nothing was shown, nothing changes
        clock->advance(AvatarStore::noPhotoTtlMs);
        store->image(QStringLiteral("nobody"));
        QTest::qWait(50);
        QCOMPARE(fixture->requests.size(), 1);
        clock->advance(1);
        fixture->enqueue(404, {});
        store->image(QStringLiteral("nobody"));
        QTRY_COMPARE(fixture->requests.size(), 2);
        QVERIFY(!fixture->requests[1].hasHeader("If-None-Match"));
    }

    // While a disc shows a person without a photo, that person is asked
    // again each time the five minutes are over; once no disc shows them,
    // nothing more is asked.
    void aShownPersonWithoutAPhotoIsAskedAgainEveryFiveMinutes()
    {
        fixture->setHandler([](const FixtureServer::Request &) { return FixtureServer::Reply{404, {}, {}}; });
        store->hold(QStringLiteral("Zoe"));
        for (int check = 1; check <= 3; ++check) {
            QTRY_COMPARE(fixture->requests.size(), check);
            QTRY_COMPARE(clock->pending(), 1);
            clock->advance(AvatarStore::noPhotoTtlMs);
            QTest::qWait(50);
            QCOMPARE(fixture->requests.size(), check);
            clock->advance(1);
        }
        QTRY_COMPARE(fixture->requests.size(), 4);
        QTRY_COMPARE(clock->pending(), 1);
        store->release(QStringLiteral("Zoe"));
        clock->advance(3 * AvatarStore::noPhotoTtlMs);
        QTest::qWait(50);
        QCOMPARE(fixture->requests.size(), 4);
        QCOMPARE(clock->pending(), 0);
    }

    void a404DropsACachedPhoto()
    {
        fixture->enqueue(200, jpeg(Qt::blue), {{"ETag", "\"a\""}});
        store->image(QStringLiteral("zoe"));
        QTRY_VERIFY(store->hasImage(QStringLiteral("zoe")));
        QSignalSpy revisions(store.get(), &AvatarStore::revisionChanged);
        fixture->enqueue(404, {});
        store->invalidate(QStringLiteral("zoe"));
        QTRY_VERIFY(!store->hasImage(QStringLiteral("zoe")));
        QCOMPARE(revisions.size(), 1);
        // The invalidation forgot the tag: that request carried none.
        QVERIFY(!fixture->requests[1].hasHeader("If-None-Match"));
    }

    void tagsAreSentBack_data()
    {
        QTest::addColumn<Headers>("headers");
        QTest::addColumn<QByteArray>("sentBack");
        QTest::newRow("strong") << Headers{{"ETag", "\"abc\""}} << QByteArray("\"abc\"");
        QTest::newRow("weak, exactly as received") << Headers{{"ETag", "W/\"abc\""}} << QByteArray("W/\"abc\"");
        QTest::newRow("unquoted") << Headers{{"ETag", "abc"}} << QByteArray("\"abc\"");
        QTest::newRow("absent") << Headers{} << QByteArray("\"\"");
    }
    void tagsAreSentBack()
    {
        QFETCH(Headers, headers);
        QFETCH(QByteArray, sentBack);
        fixture->enqueue(200, jpeg(Qt::red), headers);
        store->image(QStringLiteral("zoe"));
        QTRY_VERIFY(store->hasImage(QStringLiteral("zoe")));
        clock->advance(AvatarStore::photoTtlMs + 1);
        fixture->enqueue(304, {});
        store->image(QStringLiteral("zoe"));
        QTRY_COMPARE(fixture->requests.size(), 2);
        QCOMPARE(fixture->requests[1].header("If-None-Match"), sentBack);
    }

    void anUnreadableImageOrAServerErrorChangesNothing_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("not an image") << 200 << QByteArray("garbage");
        QTest::newRow("a PNG") << 200 << notJpeg(QStringLiteral("PNG"));
        QTest::newRow("a GIF") << 200 << notJpeg(QStringLiteral("GIF"));
        QTest::newRow("server error") << 500 << QByteArray("{}");
    }
    void anUnreadableImageOrAServerErrorChangesNothing()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        fixture->enqueue(200, jpeg(Qt::red), {{"ETag", "\"a\""}});
        store->image(QStringLiteral("zoe"));
        QTRY_VERIFY(store->hasImage(QStringLiteral("zoe")));
        clock->advance(AvatarStore::photoTtlMs + 1);
        QSignalSpy revisions(store.get(), &AvatarStore::revisionChanged);
        fixture->enqueue(status, body);
        store->image(QStringLiteral("zoe"));
        QTRY_COMPARE(fixture->requests.size(), 2);
        QTest::qWait(50);
        QCOMPARE(revisions.size(), 0);
        QVERIFY(near(store->image(QStringLiteral("zoe")).pixelColor(0, 0), Qt::red));
        QCOMPARE(fixture->requests.size(), 2); // not asked again at once
    }

    // Photos are JPEG: another kind of image is no photo, the disc shows the
    // initials, and the log stays clean.
    void aBodyThatIsNoJpegIsNoPhoto_data()
    {
        QTest::addColumn<QString>("kind");
        for (const char *kind : {"PNG", "GIF", "BMP", "SVG"})
            QTest::newRow(kind) << QString::fromLatin1(kind);
    }
    void aBodyThatIsNoJpegIsNoPhoto()
    {
        QFETCH(QString, kind);
        const QByteArray body = notJpeg(kind);
        QVERIFY(!QImage::fromData(body).isNull()); // an image all the same
        QTest::failOnWarning(QRegularExpression(QStringLiteral(".")));
        fixture->enqueue(200, body, {{"Content-Type", "image/jpeg"}, {"ETag", "\"x\""}});
        QSignalSpy revisions(store.get(), &AvatarStore::revisionChanged);
        store->hold(QStringLiteral("Zoe"));
        QTRY_COMPARE(fixture->requests.size(), 1);
        QTest::qWait(50);
        QVERIFY(!store->hasImage(QStringLiteral("zoe")));
        QCOMPARE(revisions.size(), 0);
        QSize size;
        const auto shown = AvatarImageProvider(*store).requestImage(QStringLiteral("0/Zoe"), &size, QSize(64, 64));
        QCOMPARE(size, QSize(1, 1));
        QCOMPARE(shown.pixelColor(0, 0).alpha(), 0);
    }

    // A download that found no network or a server error is no answer: the
    // disc showing it asks again after a short wait, and shows the photo
    // then, long before the five minutes of a person without one. A 404 is
    // the answer that there is none.
    void aFailureIsAskedAgainSoon_data()
    {
        QTest::addColumn<int>("status"); // 0: no network
        QTest::addColumn<bool>("photoSoon");
        QTest::newRow("no network") << 0 << true;
        QTest::newRow("500") << 500 << true;
        QTest::newRow("502") << 502 << true;
        QTest::newRow("503") << 503 << true;
        QTest::newRow("404: no photo") << 404 << false;
    }
    void aFailureIsAskedAgainSoon()
    {
        QFETCH(int, status);
        QFETCH(bool, photoSoon);
        if (status == 0)
            defaults->setValue(ServerConfig::overrideKey, QStringLiteral("http://127.0.0.1:1/"));
        else
            fixture->enqueue(status, "{}");
        store->hold(QStringLiteral("Zoe"));
        if (status != 0)
            QTRY_COMPARE(fixture->requests.size(), 1);
        if (photoSoon)
            QTRY_COMPARE(clock->pending(), 1); // the wait before the next request
        else
            QTest::qWait(100);

        // The network is back, and the photo is there.
        defaults->setValue(ServerConfig::overrideKey, fixture->baseUrl().toString());
        fixture->enqueue(200, jpeg(Qt::red), {{"ETag", "\"z\""}});
        const auto asked = fixture->requests.size();
        clock->advance(AvatarStore::retryFirstMs - 1);
        store->ask(QStringLiteral("zoe"));
        QTest::qWait(50);
        QCOMPARE(fixture->requests.size(), asked);
        clock->advance(1);
        if (photoSoon) {
            QTRY_VERIFY(store->hasImage(QStringLiteral("zoe")));
            QVERIFY(near(store->heldImage(QStringLiteral("zoe"), 0).pixelColor(0, 0), Qt::red));
        } else {
            QTest::qWait(50);
            QVERIFY(!store->hasImage(QStringLiteral("zoe")));
            clock->advance(AvatarStore::noPhotoTtlMs - AvatarStore::retryFirstMs);
            store->ask(QStringLiteral("zoe"));
            QTest::qWait(50);
            QCOMPARE(fixture->requests.size(), asked);
            clock->advance(1);
            store->ask(QStringLiteral("zoe"));
            QTRY_VERIFY(store->hasImage(QStringLiteral("zoe")));
        }
        QCOMPARE(fixture->requests.size(), asked + 1);
        QCOMPARE(clock->pending(), 0);
    }

    // Failures in a row wait longer each time, up to a minute; each wait
    // asks once, and only while a disc shows the person.
    void theWaitGrowsBoundedAndOnlyADiscShownAsks()
    {
        fixture->setHandler([](const FixtureServer::Request &) { return FixtureServer::Reply{503, "{}", {}}; });
        store->hold(QStringLiteral("Zoe"));
        qint64 wait = AvatarStore::retryFirstMs;
        for (int failure = 1; failure <= 8; ++failure) {
            QTRY_COMPARE(fixture->requests.size(), failure);
            QTRY_COMPARE(clock->pending(), 1);
            clock->advance(wait - 1);
            store->ask(QStringLiteral("zoe"));
            QTest::qWait(20);
            QCOMPARE(fixture->requests.size(), failure);
            clock->advance(1);
            wait = qMin(2 * wait, AvatarStore::retryMaxMs);
        }
        QCOMPARE(wait, AvatarStore::retryMaxMs);

        // No disc shows her any more: her wait ends, and nothing is asked
        // until one does.
        QTRY_COMPARE(fixture->requests.size(), 9);
        QTRY_COMPARE(clock->pending(), 1);
        store->release(QStringLiteral("Zoe"));
        clock->advance(AvatarStore::noPhotoTtlMs);
        QTest::qWait(50);
        QCOMPARE(fixture->requests.size(), 9);
        store->hold(QStringLiteral("zoe"));
        QTRY_COMPARE(fixture->requests.size(), 10);
    }

    // A disc made again (a carousel's turn makes its cards' discs anew), or a
    // second disc beside the first, long after the photo came, asks nothing
    // of a photo kept; a realtime frame that says it changed still does.
    void aDiscShowingAPhotoKeptAsksNothing_data()
    {
        QTest::addColumn<bool>("firstStays");
        QTest::newRow("the disc made again") << false;
        QTest::newRow("a second disc") << true;
    }
    void aDiscShowingAPhotoKeptAsksNothing()
    {
        QFETCH(bool, firstStays);
        fixture->setHandler([](const FixtureServer::Request &request) {
            if (request.hasHeader("If-None-Match"))
                return FixtureServer::Reply{304, {}, {}};
            return FixtureServer::Reply{200, jpeg(Qt::red), {{"ETag", "\"v\""}}};
        });
        store->hold(QStringLiteral("Zoe"));
        QTRY_VERIFY(store->hasImage(QStringLiteral("Zoe")));
        QCOMPARE(fixture->requests.size(), 1);
        for (int turn = 1; turn <= 3; ++turn) {
            if (!firstStays)
                store->release(QStringLiteral("Zoe"));
            clock->advance(AvatarStore::photoTtlMs + 1);
            store->hold(QStringLiteral("Zoe"));
            if (firstStays)
                store->release(QStringLiteral("Zoe"));
            QTest::qWait(50);
            QCOMPARE(fixture->requests.size(), 1);
        }
        store->invalidate(QStringLiteral("Zoe"));
        QTRY_COMPARE(fixture->requests.size(), 2);
    }

    // The realtime link says when a photo changes; while it was down nothing
    // did. Once it is back, what discs show is checked, each once and with its
    // tag; a kept photo no disc shows is checked when a disc first comes to
    // show it, and no more after that.
    void aLinkBackChecksThePhotosOnce()
    {
        fixture->setHandler([](const FixtureServer::Request &request) {
            if (request.path == QLatin1String("/avatar/Bob")) // no photo
                return FixtureServer::Reply{404, {}, {}};
            if (!request.hasHeader("If-None-Match"))
                return FixtureServer::Reply{200, jpeg(Qt::red), {{"ETag", "\"v1\""}}};
            if (request.path == QLatin1String("/avatar/Ana")) // changed while the link was down
                return FixtureServer::Reply{200, jpeg(Qt::blue), {{"ETag", "\"v2\""}}};
            return FixtureServer::Reply{304, {}, {}};
        });
        const auto checks = [this](qsizetype from) {
            QStringList out;
            for (qsizetype i = from; i < fixture->requests.size(); ++i)
                out.append(fixture->requests[i].path + QLatin1Char(' ')
                           + QString::fromLatin1(fixture->requests[i].header("If-None-Match")));
            out.sort();
            return out;
        };
        store->hold(QStringLiteral("Zoe"));
        store->hold(QStringLiteral("Ana"));
        store->ask(QStringLiteral("Max"));
        QTRY_VERIFY(store->hasImage(QStringLiteral("Zoe")) && store->hasImage(QStringLiteral("Ana"))
                    && store->hasImage(QStringLiteral("Max")));
        QTRY_VERIFY(!store->asking(QStringLiteral("Max")));
        store->ask(QStringLiteral("Bob"));
        QTRY_VERIFY(!store->asking(QStringLiteral("Bob")));
        QCOMPARE(fixture->requests.size(), 4);

        store->checkAgain();
        QTRY_COMPARE(fixture->requests.size(), 6);
        QCOMPARE(checks(4), (QStringList{"/avatar/Ana \"v1\"", "/avatar/Zoe \"v1\""}));
        QTRY_VERIFY(near(store->heldImage(QStringLiteral("Ana"), 0).pixelColor(0, 0), Qt::blue));
        QVERIFY(near(store->heldImage(QStringLiteral("Zoe"), 0).pixelColor(0, 0), Qt::red));

        store->hold(QStringLiteral("Max"));
        store->hold(QStringLiteral("Bob"));
        QTRY_COMPARE(fixture->requests.size(), 8);
        QCOMPARE(checks(6), (QStringList{"/avatar/Bob ", "/avatar/Max \"v1\""}));
        QTRY_VERIFY(!store->asking(QStringLiteral("Max")) && !store->asking(QStringLiteral("Bob")));
        for (const auto *name : {"Max", "Bob", "Zoe"}) {
            store->release(QString::fromLatin1(name));
            store->hold(QString::fromLatin1(name));
        }
        QTest::qWait(50);
        QCOMPARE(fixture->requests.size(), 8);
    }

    // A download on its way when the link comes back may have been answered
    // before the change: the disc's photo is asked once more after it.
    void aLinkBackDuringADownloadChecksOnceMore()
    {
        fixture->setHandler([](const FixtureServer::Request &request) {
            if (request.hasHeader("If-None-Match"))
                return FixtureServer::Reply{304, {}, {}};
            return FixtureServer::Reply{200, jpeg(Qt::red), {{"ETag", "\"v1\""}}};
        });
        store->hold(QStringLiteral("Zoe"));
        QTRY_VERIFY(store->hasImage(QStringLiteral("Zoe")));
        QTRY_VERIFY(!store->asking(QStringLiteral("Zoe")));
        fixture->holdNext();
        store->invalidate(QStringLiteral("Zoe"));
        QTRY_VERIFY(fixture->holding());
        store->checkAgain();
        QTest::qWait(50);
        QCOMPARE(fixture->requests.size(), 2);
        fixture->answerHeld(200, jpeg(Qt::red));
        QTRY_COMPARE(fixture->requests.size(), 3);
        QTRY_VERIFY(!store->asking(QStringLiteral("Zoe")));
        QTest::qWait(50);
        QCOMPARE(fixture->requests.size(), 3);
    }

    // After downloads that found no network, the first answer says the
    // network is back: the discs whose photo waits after a failure ask for
    // it at once, each once; one that fails again keeps its own growing wait,
    // whatever else is answered meanwhile.
    void theNetworkBackAsksOnceWhatWaitsAfterAFailure()
    {
        defaults->setValue(ServerConfig::overrideKey, QStringLiteral("http://127.0.0.1:1/"));
        fixture->setHandler([](const FixtureServer::Request &request) {
            if (request.path == QLatin1String("/avatar/Zoe"))
                return FixtureServer::Reply{503, "{}", {}};
            if (request.path == QLatin1String("/avatar/Max"))
                return FixtureServer::Reply{404, {}, {}};
            return FixtureServer::Reply{200, jpeg(Qt::red), {{"ETag", "\"v\""}}};
        });
        store->hold(QStringLiteral("Zoe"));
        store->hold(QStringLiteral("Lea"));
        store->ask(QStringLiteral("Bob")); // asked once, shown by no disc
        QTRY_COMPARE(clock->pending(), 3);

        defaults->setValue(ServerConfig::overrideKey, fixture->baseUrl().toString());
        store->hold(QStringLiteral("Max"));
        QTRY_VERIFY(store->hasImage(QStringLiteral("lea")));
        const auto asked = [&](const QString &pseudo) {
            return std::count_if(fixture->requests.cbegin(), fixture->requests.cend(),
                                 [&](const auto &request) { return request.path == "/avatar/" + pseudo; });
        };
        QTRY_COMPARE(asked(QStringLiteral("Zoe")), 1);
        for (const QString pseudo : {"Ann", "Ben", "Cyd"}) {
            store->hold(pseudo);
            QTRY_VERIFY(store->hasImage(pseudo));
        }
        QTest::qWait(50);
        QCOMPARE(asked(QStringLiteral("Zoe")), 1);
        QCOMPARE(asked(QStringLiteral("Lea")), 1);
        QCOMPARE(asked(QStringLiteral("Bob")), 0);
        QCOMPARE(clock->elapsed(), 0);

        clock->advance(2 * AvatarStore::retryFirstMs - 1);
        QTest::qWait(50);
        QCOMPARE(asked(QStringLiteral("Zoe")), 1);
        clock->advance(1);
        QTRY_COMPARE(asked(QStringLiteral("Zoe")), 2);
    }

    // Photos that the server fails among others that it answers (200, 304,
    // 404) are asked as their own waits allow, however many answers come.
    void failingPhotosAmongAnsweredOnesKeepTheirOwnWaits()
    {
        constexpr int failing = 10;
        constexpr int answered = 30;
        fixture->setHandler([](const FixtureServer::Request &request) {
            if (request.path.startsWith(QLatin1String("/avatar/down")))
                return FixtureServer::Reply{503, "{}", {}};
            if (request.path.endsWith(QLatin1Char('0')))
                return FixtureServer::Reply{404, {}, {}};
            if (request.hasHeader("If-None-Match"))
                return FixtureServer::Reply{304, {}, {}};
            return FixtureServer::Reply{200, jpeg(Qt::red), {{"ETag", "\"v\""}}};
        });
        const auto asked = [&](const QString &pseudo) {
            return std::count_if(fixture->requests.cbegin(), fixture->requests.cend(),
                                 [&](const auto &request) { return request.path == "/avatar/" + pseudo; });
        };
        const auto failedAsks = [&] {
            return std::count_if(fixture->requests.cbegin(), fixture->requests.cend(), [](const auto &request) {
                return request.path.startsWith(QLatin1String("/avatar/down"));
            });
        };
        // Three people whose photos are due for a check when asked again.
        const QStringList known{"old1", "old2", "old3"};
        for (const auto &pseudo : known) {
            store->hold(pseudo);
            QTRY_VERIFY(store->hasImage(pseudo));
            store->release(pseudo);
        }
        clock->advance(AvatarStore::photoTtlMs + 1);
        for (int i = 0; i < failing; ++i)
            store->hold(QStringLiteral("down%1").arg(i));
        QTRY_COMPARE(clock->pending(), failing);

        // Each failing photo is asked once per wait, the waits doubling,
        // while people come into view one by one between them.
        int shown = 0;
        const auto showNext = [&] {
            const auto pseudo = QStringLiteral("up%1").arg(shown++);
            store->hold(pseudo);
            QTRY_COMPARE(asked(pseudo), 1);
            if (!pseudo.endsWith(QLatin1Char('0')))
                QTRY_VERIFY(store->hasImage(pseudo));
        };
        qint64 wait = AvatarStore::retryFirstMs;
        for (int round = 1; round <= 3; ++round) {
            for (int i = 0; i < answered / 3; ++i)
                showNext();
            store->ask(known[round - 1]);
            QTRY_COMPARE(asked(known[round - 1]), 2);
            QVERIFY(std::any_of(fixture->requests.cbegin(), fixture->requests.cend(), [&](const auto &request) {
                return request.path == "/avatar/" + known[round - 1] && request.hasHeader("If-None-Match");
            }));
            QTest::qWait(50);
            QCOMPARE(failedAsks(), round * failing);
            clock->advance(wait - 1);
            QTest::qWait(50);
            QCOMPARE(failedAsks(), round * failing);
            clock->advance(1);
            QTRY_COMPARE(failedAsks(), (round + 1) * failing);
            wait *= 2;
        }
    }

    // The photos kept stay within their byte budget, the least recently
    // shown leaving first. One that left is still a photo: checked again once
    // its 90 s are over, not after the 300 s of a pseudo without one, and then
    // asked whole since nothing of it is kept to revalidate.
    void aPhotoThatLeftTheBudgetIsStillAPhoto()
    {
        const QByteArray photo = jpeg(Qt::red);
        store = std::make_unique<AvatarStore>(*api, *token, *clock, 3 * (photo.size() + 3));
        const auto name = [](int i) { return QStringLiteral("p%1").arg(i); };
        for (int i = 0; i < 3; ++i) {
            fixture->enqueue(200, photo, {{"ETag", "\"t\""}});
            store->ask(name(i));
            QTRY_VERIFY(store->hasImage(name(i)));
        }
        store->ask(name(0));
        fixture->enqueue(200, photo, {{"ETag", "\"t\""}});
        store->ask(QStringLiteral("new"));
        QTRY_VERIFY(store->hasImage(QStringLiteral("new")));
        QVERIFY(store->hasImage(name(0)));
        QVERIFY(!store->hasImage(name(1)));
        QVERIFY(store->hasImage(name(2)));

        const auto asked = fixture->requests.size();
        store->ask(name(1));
        clock->advance(AvatarStore::photoTtlMs);
        store->ask(name(1));
        QTest::qWait(50);
        QCOMPARE(fixture->requests.size(), asked);
        clock->advance(1);
        fixture->enqueue(200, photo, {{"ETag", "\"t\""}});
        store->ask(name(1));
        QTRY_VERIFY(store->hasImage(name(1)));
        QCOMPARE(fixture->requests.size(), asked + 1);
        QCOMPARE(fixture->requests.last().path, QStringLiteral("/avatar/p1"));
        QVERIFY(!fixture->requests.last().hasHeader("If-None-Match"));
    }

    // A refused request says nothing of the photo: the next ask goes out at
    // once, and the photo shows when it is answered.
    void aRefusalIsNotAnAnswerAboutThePhoto_data()
    {
        QTest::addColumn<int>("status");
        QTest::newRow("401") << 401;
        QTest::newRow("403") << 403;
    }
    void aRefusalIsNotAnAnswerAboutThePhoto()
    {
        QFETCH(int, status);
        fixture->enqueue(status, "{}");
        store->ask(QStringLiteral("zoe"));
        QTRY_COMPARE(fixture->requests.size(), 1);
        fixture->enqueue(200, jpeg(Qt::red), {{"ETag", "\"z\""}});
        // Asked until the refusal has come back, however long a busy machine
        // takes: an ask while it is on its way waits for it.
        QTRY_VERIFY((store->ask(QStringLiteral("zoe")), fixture->requests.size() == 2));
        QTRY_VERIFY(store->hasImage(QStringLiteral("zoe")));
        QCOMPARE(fixture->requests.size(), 2);
    }

    // Many more people than the budget holds, each shown by discs that ask
    // again whenever any photo arrives: every photo is fetched once, and
    // again only once its time to live is over.
    void aCrowdBeyondTheBudgetIsFetchedOncePerPerson()
    {
        constexpr int people = 150;
        const QByteArray photo = jpeg(Qt::red);
        store = std::make_unique<AvatarStore>(*api, *token, *clock, 40 * (photo.size() + 3));
        fixture->setHandler([photo](const FixtureServer::Request &) {
            return FixtureServer::Reply{200, photo, {{"ETag", "\"t\""}}};
        });
        QStringList names;
        for (int i = 0; i < people; ++i)
            names.append(QStringLiteral("p%1").arg(i));
        const auto showAll = [&] {
            for (const auto &name : names)
                store->ask(name);
        };
        QObject discs;
        connect(store.get(), &AvatarStore::revisionChanged, &discs, showAll);
        showAll();
        QTRY_COMPARE(fixture->requests.size(), people);
        // A few seconds of discs asking again at every arrival.
        for (int second = 0; second < 5; ++second) {
            QTest::qWait(100);
            clock->advance(1000);
            showAll();
        }
        QCOMPARE(fixture->requests.size(), people);
        QSet<QString> paths;
        for (const auto &request : fixture->requests)
            paths.insert(request.path);
        QCOMPARE(paths.size(), people);

        // Kept or not, each is asked again once due.
        clock->advance(AvatarStore::noPhotoTtlMs);
        showAll();
        QTRY_COMPARE(fixture->requests.size(), 2 * people);
        QTest::qWait(100);
        QCOMPARE(fixture->requests.size(), 2 * people);
    }

    // A revalidation answered 304 after its photo left the cache asks again
    // at once, without a tag, so that the photo shows again.
    void aNotModifiedForAPhotoThatLeftMeanwhileFetchesItWhole()
    {
        HoldingServer holding;
        defaults->setValue(ServerConfig::overrideKey, holding.base());
        const QByteArray photo = jpeg(Qt::red);
        // Room for one photo, not two.
        store = std::make_unique<AvatarStore>(*api, *token, *clock, photo.size() * 3 / 2);
        store->image(QStringLiteral("zoe"));
        QTRY_COMPARE(holding.held.size(), 1);
        holding.answer(0, 200, photo, "ETag: \"z\"\r\n");
        QTRY_VERIFY(store->hasImage(QStringLiteral("zoe")));

        clock->advance(AvatarStore::photoTtlMs + 1);
        store->image(QStringLiteral("zoe"));
        QTRY_COMPARE(holding.held.size(), 2);
        QVERIFY(holding.held[1].head.contains("If-None-Match: \"z\""));
        store->image(QStringLiteral("lea"));
        QTRY_COMPARE(holding.held.size(), 3);
        holding.answer(2, 200, photo, "ETag: \"l\"\r\n");
        QTRY_VERIFY(store->hasImage(QStringLiteral("lea")));
        QVERIFY(!store->hasImage(QStringLiteral("zoe")));

        holding.answer(1, 304);
        QTRY_COMPARE(holding.held.size(), 4);
        QVERIFY(holding.requestLine(3).startsWith("GET /avatar/zoe"));
        QVERIFY(!holding.held[3].head.contains("If-None-Match"));
        holding.answer(3, 200, jpeg(Qt::blue), "ETag: \"z\"\r\n");
        QTRY_VERIFY(store->hasImage(QStringLiteral("zoe")));
        QVERIFY(near(store->image(QStringLiteral("zoe")).pixelColor(0, 0), Qt::blue));
    }

    // A photo bigger than the whole budget is not kept, and nothing of it
    // is sent back later: not even by the pseudo that it is renamed to.
    void aPhotoTooBigToKeepKeepsNoTag()
    {
        const QByteArray small = jpeg(Qt::red);
        QImage noise(64, 64, QImage::Format_RGB32);
        for (int y = 0; y < noise.height(); ++y)
            for (int x = 0; x < noise.width(); ++x)
                noise.setPixel(x, y, qRgb((x * 97 + y * 31) % 256, (x * y * 13) % 256, (x * 7 + y * 211) % 256));
        const QByteArray big = encoded(noise, "JPEG", 100);
        store = std::make_unique<AvatarStore>(*api, *token, *clock, 3 * (small.size() + 4));
        QVERIFY(big.size() > 3 * (small.size() + 4));

        fixture->enqueue(200, small, {{"ETag", "\"z1\""}});
        fixture->enqueue(200, small, {{"ETag", "\"l1\""}});
        store->image(QStringLiteral("zoe"));
        store->image(QStringLiteral("lea"));
        QTRY_VERIFY(store->hasImage(QStringLiteral("zoe")) && store->hasImage(QStringLiteral("lea")));

        // Léa's new photo is too big: her old one goes, nothing replaces it.
        QSignalSpy revisions(store.get(), &AvatarStore::revisionChanged);
        fixture->enqueue(200, big, {{"ETag", "\"l2\""}});
        store->invalidate(QStringLiteral("lea"));
        QTRY_COMPARE(revisions.size(), 1);
        QVERIFY(!store->hasImage(QStringLiteral("lea")));

        // Léa becomes zoe: zoe's photo is checked with its own tag.
        store->rename(QStringLiteral("lea"), QStringLiteral("zoe"));
        fixture->enqueue(200, big, {{"ETag", "\"l2\""}});
        store->image(QStringLiteral("zoe"));
        QTRY_COMPARE(fixture->requests.size(), 4);
        QCOMPARE(fixture->requests[3].header("If-None-Match"), QByteArray("\"z1\""));
        QTRY_VERIFY(!store->hasImage(QStringLiteral("zoe")));

        // Checked without a photo: asked again after five minutes, without a tag.
        clock->advance(AvatarStore::noPhotoTtlMs + 1);
        fixture->enqueue(304, {});
        store->image(QStringLiteral("zoe"));
        QTRY_COMPARE(fixture->requests.size(), 5);
        QVERIFY(!fixture->requests[4].hasHeader("If-None-Match"));
    }

    void renameMovesThePhoto()
    {
        fixture->enqueue(200, jpeg(Qt::green), {{"ETag", "\"g\""}});
        store->image(QStringLiteral("Zoe"));
        QTRY_VERIFY(store->hasImage(QStringLiteral("zoe")));
        QSignalSpy revisions(store.get(), &AvatarStore::revisionChanged);

        store->rename(QStringLiteral("Zoe"), QStringLiteral("ZOE"));
        QCOMPARE(revisions.size(), 0);

        store->rename(QStringLiteral("Zoe"), QStringLiteral("Zoe.B"));
        QCOMPARE(revisions.size(), 1);
        QVERIFY(!store->hasImage(QStringLiteral("zoe")));
        // Both are due at once; the moved tag goes with the photo.
        fixture->enqueue(304, {});
        fixture->enqueue(404, {});
        QVERIFY(near(store->image(QStringLiteral("zoe.b")).pixelColor(0, 0), Qt::green));
        QTRY_COMPARE(fixture->requests.size(), 2);
        QCOMPARE(fixture->requests[1].header("If-None-Match"), QByteArray("\"g\""));
        store->image(QStringLiteral("zoe"));
        QTRY_COMPARE(fixture->requests.size(), 3);
    }

    void resetEmptiesTheCacheAndVoidsDownloadsInFlight()
    {
        HoldingServer holding;
        defaults->setValue(ServerConfig::overrideKey, holding.base());
        store->image(QStringLiteral("zoe"));
        QTRY_COMPARE(holding.held.size(), 1);
        QSignalSpy revisions(store.get(), &AvatarStore::revisionChanged);
        store->reset();
        QCOMPARE(revisions.size(), 1);
        token->save(std::nullopt);

        holding.answer(0, 200, jpeg(Qt::red), "ETag: \"old\"\r\n");
        QTest::qWait(100);
        QVERIFY(!store->hasImage(QStringLiteral("zoe")));
        QCOMPARE(revisions.size(), 1);

        // The next session asks again from scratch.
        token->save(QStringLiteral("next"));
        store->image(QStringLiteral("zoe"));
        QTRY_COMPARE(holding.held.size(), 2);
        QVERIFY(!holding.held[1].head.contains("If-None-Match"));
    }

    void anInvalidationDuringADownloadRunsExactlyOneMore()
    {
        HoldingServer holding;
        defaults->setValue(ServerConfig::overrideKey, holding.base());
        store->image(QStringLiteral("zoe"));
        QTRY_COMPARE(holding.held.size(), 1);
        store->invalidate(QStringLiteral("zoe"));
        store->invalidate(QStringLiteral("zoe"));
        store->image(QStringLiteral("zoe"));
        QTest::qWait(50);
        QCOMPARE(holding.held.size(), 1);
        holding.answer(0, 200, jpeg(Qt::red), "ETag: \"1\"\r\n");
        QTRY_COMPARE(holding.held.size(), 2);
        holding.answer(1, 200, jpeg(Qt::blue), "ETag: \"2\"\r\n");
        QTRY_VERIFY(near(store->image(QStringLiteral("zoe")).pixelColor(0, 0), Qt::blue));
        QTest::qWait(50);
        QCOMPARE(holding.held.size(), 2);
    }

    void aDownloadAnsweredAfterAnUploadIsDiscarded()
    {
        HoldingServer holding;
        defaults->setValue(ServerConfig::overrideKey, holding.base());
        store->image(QStringLiteral("Zoe"));
        QTRY_COMPARE(holding.held.size(), 1);

        QImage mine(10, 10, QImage::Format_RGB32);
        mine.fill(Qt::green);
        auto upload = store->upload(mine, QStringLiteral("Zoe"));
        QTRY_COMPARE(holding.held.size(), 2);
        QVERIFY(holding.requestLine(1).startsWith("PUT /me/avatar"));
        holding.answer(1, 200, "{}");
        awaitTask(std::move(upload));
        holding.answer(0, 200, jpeg(Qt::red), "ETag: \"old\"\r\n");
        QTest::qWait(100);
        const auto shown = store->image(QStringLiteral("zoe"));
        QCOMPARE(shown.size(), QSize(480, 480));
        const auto centre = shown.pixelColor(240, 240); // as the JPEG sent keeps it
        QVERIFY2(centre.green() > 240 && centre.red() < 16 && centre.blue() < 16, qPrintable(centre.name()));
    }

    void uploadSendsACentredSquareJpeg()
    {
        // Left and right strips fall outside the central 2000 x 2000 square.
        QImage landscape(3000, 2000, QImage::Format_RGB32);
        landscape.fill(Qt::red);
        QPainter(&landscape).fillRect(500, 0, 2000, 2000, Qt::green);
        QSignalSpy revisions(store.get(), &AvatarStore::revisionChanged);
        fixture->enqueue(200, {});
        awaitTask(store->upload(landscape, QStringLiteral("Zoé")));

        QCOMPARE(fixture->requests.size(), 1);
        const auto &request = fixture->requests[0];
        QCOMPARE(request.method, QStringLiteral("PUT"));
        QCOMPARE(request.path, QStringLiteral("/me/avatar"));
        QCOMPARE(request.header("Content-Type"), QByteArray("image/jpeg"));
        QCOMPARE(request.header("Authorization"), QByteArray("Bearer tok"));
        QVERIFY(request.body.startsWith("\xFF\xD8"));
        const auto sent = QImage::fromData(request.body, "JPEG");
        QCOMPARE(sent.size(), QSize(480, 480));
        for (const QPoint corner : {QPoint(2, 2), QPoint(477, 2), QPoint(2, 477), QPoint(477, 477)}) {
            const auto color = sent.pixelColor(corner);
            QVERIFY2(color.green() > 200 && color.red() < 60, qPrintable(color.name()));
        }
        QCOMPARE(revisions.size(), 1);
        QCOMPARE(store->image(QStringLiteral("zoé")).size(), QSize(480, 480));
    }

    void uploadAndRemovalFailures_data()
    {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<int>("status"); // 0: no session, -1: unreachable, -2: empty image
        QTest::addColumn<int>("kind");
        const int unexpected = int(ApiError::Kind::unexpected);
        const int offline = int(ApiError::Kind::offline);
        for (const QString op : {"upload", "remove"}) {
            QTest::addRow("%s without a session", qPrintable(op)) << op << 0 << unexpected;
            QTest::addRow("%s unreachable", qPrintable(op)) << op << -1 << offline;
            QTest::addRow("%s answered 500", qPrintable(op)) << op << 500 << unexpected;
            QTest::addRow("%s answered 204", qPrintable(op)) << op << 204 << unexpected;
        }
        QTest::newRow("upload of an empty image") << "upload" << -2 << unexpected;
    }
    void uploadAndRemovalFailures()
    {
        QFETCH(QString, operation);
        QFETCH(int, status);
        QFETCH(int, kind);
        fixture->enqueue(200, jpeg(Qt::red));
        store->image(QStringLiteral("zoe"));
        QTRY_VERIFY(store->hasImage(QStringLiteral("zoe")));
        fixture->requests.clear();

        if (status == 0)
            token->save(std::nullopt);
        else if (status == -1)
            defaults->setValue(ServerConfig::overrideKey, QStringLiteral("http://127.0.0.1:1/"));
        else if (status > 0)
            fixture->enqueue(status, "{}");
        QImage photo(status == -2 ? QSize(0, 0) : QSize(8, 8), QImage::Format_RGB32);
        photo.fill(Qt::blue);
        QSignalSpy revisions(store.get(), &AvatarStore::revisionChanged);
        try {
            if (operation == "upload")
                awaitTask(store->upload(photo, QStringLiteral("zoe")));
            else
                awaitTask(store->remove(QStringLiteral("zoe")));
            QFAIL("no failure");
        } catch (const ApiError &error) {
            QCOMPARE(int(error.kind), kind);
        }
        QCOMPARE(fixture->requests.size(), status > 0 ? 1 : 0);
        QCOMPARE(revisions.size(), 0);
        QVERIFY(near(store->image(QStringLiteral("zoe")).pixelColor(0, 0), Qt::red));
    }

    // A photo asked for, sent or removed is never redirected to another
    // origin, so the token goes nowhere else.
    void noRequestIsRedirectedToAnotherOrigin()
    {
        FixtureServer elsewhere;
        elsewhere.setHandler([](const FixtureServer::Request &) { return FixtureServer::Reply{200, "{}", {}}; });
        const auto away = elsewhere.baseUrl().resolved(QUrl("x")).toEncoded();
        fixture->setHandler([away](const FixtureServer::Request &request) {
            return FixtureServer::Reply{request.method == QLatin1String("GET") ? 302 : 307, {}, {{"Location", away}}};
        });
        store->hold(QStringLiteral("Zoe"));
        QTRY_COMPARE(fixture->requests.size(), 1);
        for (const auto &photo : {std::optional(flat(Qt::red)), std::optional<QImage>()}) {
            try {
                if (photo)
                    awaitTask(store->upload(*photo, QStringLiteral("Moi")));
                else
                    awaitTask(store->remove(QStringLiteral("Moi")));
                QFAIL("no failure");
            } catch (const ApiError &error) {
                QCOMPARE(error, ApiError::unexpected());
            }
        }
        QTest::qWait(50);
        QStringList methods;
        for (const auto &request : std::as_const(fixture->requests))
            methods << request.method;
        methods.removeDuplicates(); // a read may go out twice when its connection drops
        QCOMPARE(methods, (QStringList{"GET", "PUT", "DELETE"}));
        QVERIFY(elsewhere.requests.isEmpty());
    }

    void removeDropsTheOwnPhoto()
    {
        fixture->enqueue(200, jpeg(Qt::red), {{"ETag", "\"a\""}});
        store->image(QStringLiteral("zoe"));
        QTRY_VERIFY(store->hasImage(QStringLiteral("zoe")));
        fixture->enqueue(200, "{}");
        awaitTask(store->remove(QStringLiteral("Zoe")));
        QCOMPARE(fixture->requests[1].method, QStringLiteral("DELETE"));
        QCOMPARE(fixture->requests[1].path, QStringLiteral("/me/avatar"));
        QVERIFY(!store->hasImage(QStringLiteral("zoe")));
    }

    // The photos that discs show stay while they do, whatever the budget;
    // once no disc shows them they go back into it, the least recently shown
    // leaving first, and a disc that shows one that left asks for it at once.
    void photosShownByDiscsStayBeyondTheBudget()
    {
        const QByteArray photo = jpeg(Qt::red);
        store = std::make_unique<AvatarStore>(*api, *token, *clock, 2 * (photo.size() + 3));
        fixture->setHandler([photo](const FixtureServer::Request &) {
            return FixtureServer::Reply{200, photo, {{"ETag", "\"t\""}}};
        });
        const QStringList names{"p0", "p1", "p2", "p3", "p4"};
        for (const auto &name : names)
            store->hold(name);
        QTRY_COMPARE(fixture->requests.size(), names.size());
        for (const auto &name : names) {
            QTRY_VERIFY(store->hasImage(name));
            QVERIFY(near(store->heldImage(name, 0).pixelColor(0, 0), Qt::red));
        }
        store->hold(QStringLiteral("P0")); // a second disc of the same person
        QTest::qWait(50);
        QCOMPARE(fixture->requests.size(), names.size());

        for (const auto &name : names)
            store->release(name);
        QVERIFY(store->hasImage(QStringLiteral("p0"))); // still shown
        QVERIFY(store->heldImage(QStringLiteral("p4"), 0).isNull());
        QVERIFY(store->hasImage(QStringLiteral("p4")));
        QVERIFY(store->hasImage(QStringLiteral("p3")));
        QVERIFY(!store->hasImage(QStringLiteral("p2")));

        clock->advance(1000);
        store->hold(QStringLiteral("p3"));
        store->hold(QStringLiteral("p1"));
        QTRY_COMPARE(fixture->requests.size(), names.size() + 1);
        QCOMPARE(fixture->requests.last().path, QStringLiteral("/avatar/p1"));
        QVERIFY(!fixture->requests.last().hasHeader("If-None-Match"));
        QTRY_VERIFY(near(store->heldImage(QStringLiteral("p1"), 0).pixelColor(0, 0), Qt::red));
        QTest::qWait(50);
        QCOMPARE(fixture->requests.size(), names.size() + 1);
    }

    // The provider serves what discs hold, and asks nothing itself.
    void theProviderServesADiscOfTheHeldPhoto()
    {
        AvatarImageProvider provider(*store);
        QCOMPARE(AvatarImageProvider::pseudoOf(QStringLiteral("3/Zo%C3%A9%2F.x")), QStringLiteral("Zoé/.x"));

        QSize size;
        auto none = provider.requestImage(QStringLiteral("0/Zo%C3%A9"), &size, QSize(64, 64));
        QCOMPARE(size, QSize(1, 1));
        QCOMPARE(none.pixelColor(0, 0).alpha(), 0);
        QTest::qWait(50);
        QVERIFY(fixture->requests.isEmpty());

        fixture->enqueue(200, jpeg(Qt::red, {30, 20}));
        store->hold(QStringLiteral("Zoé"));
        QTRY_VERIFY(store->hasImage(QStringLiteral("zoé")));
        QCOMPARE(fixture->requests[0].path, QStringLiteral("/avatar/Zo%C3%A9"));

        const auto disc = provider.requestImage(QStringLiteral("1/Zo%C3%A9"), &size, QSize(64, 64));
        QCOMPARE(size, QSize(64, 64));
        QVERIFY(near(disc.pixelColor(32, 32), Qt::red));
        QCOMPARE(disc.pixelColor(1, 1).alpha(), 0); // outside the circle
        QCOMPARE(fixture->requests.size(), 1);
    }
};

int runAvatarStoreTests(int argc, char **argv)
{
    TestAvatarStore tests;
    return QTest::qExec(&tests, argc, argv);
}

#include "tst_avatarstore.moc"

/*
 * Checks how GifLoader decodes, shrinks, keys, downloads and caches GIFs. The decoding cases need
 * no network: bytes built by TinyGif go straight into GifLoader::decode and the frames, sizes and
 * duration are compared. The loading cases go through Files, a local server whose answers each
 * test fills in before it awaits load, and then look at both the cache and the server's request
 * list. The refused cases share one body that picks its URL from a row name.
 */
#include "TestSuites.h"

#include "AwaitTask.h"
#include "FixtureServer.h"
#include "TinyGif.h"
#include "messages/GifLoader.h"

#include <QImage>
#include <QTemporaryFile>
#include <QTest>

using namespace velmorra;

namespace {

using Delays = QList<std::optional<int>>;

// A server and the answers it gives by path. A test serves its files first, then loads the URLs
// returned.
struct Files {
    FixtureServer server;
    QHash<QString, FixtureServer::Reply> files;

    // The handler captures this and looks in the hash at each request, so a file served after
    // construction is found. A path that was never served gets the 404 page.
    Files()
    {
        server.setHandler([this](const FixtureServer::Request &request) {
            return files.value(request.path, FixtureServer::Reply{404, "<html>introuvable</html>", {}});
        });
    }
    QUrl serve(const QString &path, const QByteArray &body, int status = 200)
    {
        files.insert(path, FixtureServer::Reply{status, body, {}});
        // The leading slash is dropped so that the path resolves under the base URL: "/a.gif" is
        // stored under that key but resolved as "a.gif".
        return server.baseUrl().resolved(QUrl(path.mid(1)));
    }
};

} // namespace

class TestGifLoader : public QObject {
    Q_OBJECT
private slots:
    void delays_data()
    {
        QTest::addColumn<Delays>("delays");
        QTest::addColumn<int>("duration");
        QTest::newRow("0 counts 100 ms") << Delays{0, 0} << 200;
        QTest::newRow("0.01 s counts 100 ms") << Delays{1, 1} << 200;
        QTest::newRow("0.02 s is kept") << Delays{2, 2} << 40;
        // Delays are in hundredths of a second: 500 gives 5000 ms and 2 gives 20 ms, hence 5020.
        QTest::newRow("5 s is kept") << Delays{500, 2} << 5020;
        QTest::newRow("no control block counts 100 ms") << Delays{std::nullopt, std::nullopt, std::nullopt} << 300;
    }
    void delays()
    {
        QFETCH(Delays, delays);
        QFETCH(int, duration);
        const auto frames = GifLoader::decode(TinyGif::make(4, 4, delays), 480);
        QVERIFY(frames);
        QCOMPARE(frames->frames.size(), delays.size());
        QCOMPARE(frames->durationMs, duration);
    }

    void twoHundredFramesGiveTheFirst120()
    {
        Delays delays;
        // The first 120 frames last 30 ms and the other 80 last 500 ms, so a duration of 3600 ms
        // shows that the dropped frames add nothing to it.
        for (int i = 0; i < 200; ++i)
            delays.append(i < 120 ? 3 : 50);
        const auto frames = GifLoader::decode(TinyGif::make(4, 4, delays), 480);
        QVERIFY(frames);
        QCOMPARE(frames->frames.size(), GifLoader::maxFrames);
        QCOMPARE(frames->durationMs, 120 * 30);
    }

    void aSingleFrameIsStill()
    {
        const auto frames = GifLoader::decode(TinyGif::frames(1, 10), 480);
        QVERIFY(frames);
        QCOMPARE(frames->frames.size(), 1);
        // With one frame any time leads to index 0, even one far past the GIF's own length.
        QCOMPARE(frames->frameAt(12345), 0);
    }

    void framesAreEvenlySpaced()
    {
        // The 600 ms total is shared equally by the three frames, 200 ms each, so the own delay of
        // a frame no longer decides when it shows.
        const auto frames = GifLoader::decode(TinyGif::make(4, 4, {2, 50, 8}), 480); // 20 + 500 + 80 ms
        QVERIFY(frames);
        QCOMPARE(frames->frameAt(0), 0);
        QCOMPARE(frames->frameAt(199), 0);
        QCOMPARE(frames->frameAt(200), 1);
        QCOMPARE(frames->frameAt(400), 2);
        // 600 ms is exactly one loop, so the count starts again at the first frame.
        QCOMPARE(frames->frameAt(600), 0);
        QCOMPARE(frames->frames.at(1).pixelColor(0, 0), QColor(0, 255, 0));
    }

    void sizes_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<double>("maxPixel");
        QTest::addColumn<QSize>("decoded");
        // The larger side is brought to the limit and the other follows: 520 x 260 is halved to
        // 260 x 130.
        QTest::newRow("shrunk to 260") << 520 << 260 << 260.0 << QSize(260, 130);
        QTest::newRow("tall shrunk") << 100 << 400 << 200.0 << QSize(50, 200);
        QTest::newRow("never enlarged") << 40 << 20 << 480.0 << QSize(40, 20);
    }
    void sizes()
    {
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(double, maxPixel);
        QFETCH(QSize, decoded);
        const auto frames = GifLoader::decode(TinyGif::frames(2, 5, width, height), maxPixel);
        QVERIFY(frames);
        QCOMPARE(frames->frames.first().size(), decoded);
    }

    void notAnImage_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("html") << QByteArray("<html><body>404</body></html>");
        // Ten bytes hold the six of the signature and only part of the screen description that
        // follows it.
        QTest::newRow("cut header") << TinyGif::frames(2, 5).left(10);
    }
    void notAnImage()
    {
        QFETCH(QByteArray, bytes);
        QVERIFY(!GifLoader::decode(bytes, 480));
    }

    void keys_data()
    {
        QTest::addColumn<double>("a");
        QTest::addColumn<double>("b");
        QTest::addColumn<bool>("same");
        QTest::newRow("260 and 260.9") << 260.0 << 260.9 << true;
        QTest::newRow("260 and 480") << 260.0 << 480.0 << false;
    }
    void keys()
    {
        QFETCH(double, a);
        QFETCH(double, b);
        QFETCH(bool, same);
        const QUrl url(QStringLiteral("https://gifs.test/a.gif"));
        QCOMPARE(GifLoader::key(url, a) == GifLoader::key(url, b), same);
        // The key takes the whole part of the size, so 260.9 is filed under 260.
        QCOMPARE(GifLoader::key(url, 260.9), QStringLiteral("260|https://gifs.test/a.gif"));
    }

    void aLoadedGifIsCachedAndNotDownloadedAgain()
    {
        Files files;
        GifLoader loader;
        const auto url = files.serve("/a.gif", TinyGif::frames(3, 5));
        QVERIFY(!loader.cached(url, 260));
        const auto first = awaitTask(loader.load(url, 260));
        QVERIFY(first);
        QCOMPARE(files.server.requests.size(), 1);
        QVERIFY(!files.server.requests.first().hasHeader("Authorization"));
        // 260.9 and 260.5 share the key of 260, so both give back the first result and the server
        // still counts one request. 480 has a key of its own and finds nothing.
        QCOMPARE(loader.cached(url, 260.9), first);
        QCOMPARE(awaitTask(loader.load(url, 260.5)), first);
        QCOMPARE(files.server.requests.size(), 1);
        QVERIFY(!loader.cached(url, 480));
    }

    void refused_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("a 404 page") << "404";
        QTest::newRow("a 500 with a real GIF") << "500";
        QTest::newRow("an oversize body") << "oversize";
        QTest::newRow("a file URL") << "file";
        QTest::newRow("a data URL") << "data";
    }
    void refused()
    {
        QFETCH(QString, kind);
        Files files;
        GifLoader loader;
        QUrl url;
        if (kind == "404") {
            url = files.server.baseUrl().resolved(QUrl("missing.gif"));
        } else if (kind == "500") {
            url = files.serve("/err.gif", TinyGif::frames(2, 5), 500);
        } else if (kind == "oversize") {
            QByteArray big = TinyGif::frames(2, 5);
            // The zeros alone are as long as the limit, so the valid GIF in front of them takes
            // the body over it.
            big.append(QByteArray(GifLoader::maxFileBytes, '\0'));
            url = files.serve("/big.gif", big);
        } else if (kind == "file") {
            // QTemporaryFile removes its file when it goes out of scope, so this case awaits its
            // load inside the branch and returns there.
            QTemporaryFile file;
            QVERIFY(file.open());
            file.write(TinyGif::frames(2, 5));
            file.close();
            url = QUrl::fromLocalFile(file.fileName());
            QVERIFY(!awaitTask(loader.load(url, 480)));
            return;
        } else {
            url = QUrl(QStringLiteral("data:image/gif;base64,") + QString::fromLatin1(TinyGif::frames(2, 5).toBase64()));
        }
        QVERIFY(!awaitTask(loader.load(url, 480)));
        QVERIFY(!loader.cached(url, 480));
    }

    void theCacheKeepsEightyEntries()
    {
        Files files;
        GifLoader loader;
        QList<QUrl> urls;
        // The bound is inclusive: one GIF more than the cache holds is loaded, which pushes out
        // the first and keeps the second.
        for (int i = 0; i <= GifLoader::cacheEntries; ++i)
            urls.append(files.serve(QStringLiteral("/%1.gif").arg(i), TinyGif::frames(2, 5)));
        for (const auto &url : urls)
            QVERIFY(awaitTask(loader.load(url, 480)));
        QVERIFY(!loader.cached(urls.first(), 480));
        QVERIFY(loader.cached(urls.at(1), 480));
        QVERIFY(loader.cached(urls.last(), 480));
    }

    void aGifOverTheByteBudgetPlaysUncached()
    {
        Files files;
        GifLoader loader;
        // 80 frames of 480 x 480 in 32 bits: about 74 MB, from a tiny file
        // whose frames each draw one pixel.
        const auto url = files.serve("/huge.gif", TinyGif::make(480, 480, QList<std::optional<int>>(80, 5), 1, 1));
        const auto frames = awaitTask(loader.load(url, 480));
        QVERIFY(frames);
        // The frames come back although they weigh more than the whole cache may hold; they are
        // just not kept.
        QVERIFY(frames->bytes > GifLoader::cacheBytes);
        QVERIFY(!loader.cached(url, 480));
    }
};

static SuiteRegistration<TestGifLoader> registration;
#include "tst_gifloader.moc"

#include "GamesPlayers.h"
#include "accounts/AvatarPhoto.h"
#include "accounts/PhotoDecodeQueue.h"
#include "http/ApiReply.h"
#include "http/BodyBudget.h"
#include "http/RawHttpClient.h"

#include <QBuffer>
#include <QColorSpace>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QSemaphore>
#include <QTest>
#include <QThreadPool>
#include <QtEndian>

#include <memory>
#include <vector>

using namespace velmorra::server;

namespace {

QByteArray jpeg(const QImage &image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG", 82);
    return bytes;
}

QImage square(QColor colour, int side = 480)
{
    QImage image(side, side, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

// A few hundred bytes whose frame header declares `size`: the scan that
// follows holds the pixels of 8 x 8 only.
QByteArray declaring(QSize size)
{
    auto bytes = jpeg(square(Qt::gray, 8));
    const auto frame = bytes.indexOf("\xFF\xC0");
    bytes[frame + 5] = char(size.height() >> 8);
    bytes[frame + 6] = char(size.height() & 0xff);
    bytes[frame + 7] = char(size.width() >> 8);
    bytes[frame + 8] = char(size.width() & 0xff);
    return bytes;
}

ServerHarness::Reply putAvatar(ServerHarness &h, const QString &token, const QByteArray &bytes)
{
    return h.send({"PUT", QStringLiteral("me/avatar"), std::nullopt, bytes, token, {{"Content-Type", "image/jpeg"}}});
}

QByteArray putRequest(const QString &token, const QByteArray &bytes)
{
    return "PUT /me/avatar HTTP/1.1\r\nHost: 127.0.0.1\r\nAuthorization: Bearer " + token.toLatin1()
           + "\r\nContent-Type: image/jpeg\r\nContent-Length: " + QByteArray::number(bytes.size()) + "\r\n\r\n" + bytes;
}

// Keeps the one thread of a pool, by default the one photos are decoded on,
// busy: work handed to the pool meanwhile waits until release() or the end
// of the scope.
class HeldPool {
public:
    explicit HeldPool(QThreadPool &pool = PhotoDecodeQueue::pool()) : m_pool(pool), m_threads(pool.maxThreadCount())
    {
        m_pool.setMaxThreadCount(1);
        m_pool.start([this] { m_gate.acquire(); });
    }
    ~HeldPool()
    {
        release();
        m_pool.setMaxThreadCount(m_threads);
    }
    void release()
    {
        if (!m_released)
            m_gate.release();
        m_released = true;
    }

private:
    QThreadPool &m_pool;
    int m_threads;
    QSemaphore m_gate;
    bool m_released = false;
};

QByteArray segment(quint8 marker, const QByteArray &payload)
{
    QByteArray bytes(4, Qt::Uninitialized);
    bytes[0] = '\xFF';
    bytes[1] = char(marker);
    qToBigEndian(quint16(payload.size() + 2), bytes.data() + 2);
    return bytes + payload;
}

// A progressive grey JPEG of side x side made of `scans` scans: the DC
// coefficients, then the AC ones again and again, each such scan one
// end-of-band run over every block in two bytes, as a decoder takes them
// (noting a bogus progression). `between` goes before each AC scan's
// marker, `inData` after its two bytes.
QByteArray progressive(int scans, int side = 16, const QByteArray &between = {}, const QByteArray &inData = {})
{
    const int blocks = (side / 8) * (side / 8);
    int runBits = 0;
    while (2 << runBits <= blocks)
        ++runBits;
    auto bytes = QByteArray("\xFF\xD8") + segment(0xDB, QByteArray(1, 0) + QByteArray(64, 1));
    QByteArray frame(6, Qt::Uninitialized);
    frame[0] = 8;
    qToBigEndian(quint16(side), frame.data() + 1);
    qToBigEndian(quint16(side), frame.data() + 3);
    frame[5] = 1;
    bytes += segment(0xC2, frame + QByteArray("\x01\x11\x00", 3));
    const auto oneCode = [](char table, char symbol) {
        return QByteArray(1, table) + QByteArray(1, 1) + QByteArray(15, 0) + QByteArray(1, symbol);
    };
    bytes += segment(0xC4, oneCode(0x00, 0x00)) + segment(0xC4, oneCode(0x10, char(runBits << 4)));
    // One bit '0' per block, padded with ones.
    bytes += segment(0xDA, QByteArray("\x01\x01\x00\x00\x00\x00", 6)) + QByteArray(blocks / 8, 0);
    if (blocks % 8)
        bytes += char(0xFF >> (blocks % 8));
    // The one-bit code, the run's extra bits, then padding to 16 bits.
    const quint16 run = quint16(((blocks - (1 << runBits)) << (15 - runBits)) | ((1 << (15 - runBits)) - 1));
    QByteArray runData(2, Qt::Uninitialized);
    qToBigEndian(run, runData.data());
    runData.replace("\xFF", QByteArray("\xFF\x00", 2)); // stuffed, as in any scan's data
    const auto acScan = between + segment(0xDA, QByteArray("\x01\x01\x00\x01\x3F\x00", 6)) + runData + inData;
    for (int i = 1; i < scans; ++i)
        bytes += acScan;
    return bytes + "\xFF\xD9";
}

// The most scans of such a photo that the upload's cap lets through.
QByteArray progressiveAtTheCap(int side)
{
    const auto one = progressive(1, side).size();
    const auto perScan = progressive(2, side).size() - one;
    return progressive(int((2 * 1024 * 1024 - one) / perScan) + 1, side);
}

QByteArray progressiveJpeg(const QImage &image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(82);
    writer.setProgressiveScanWrite(true);
    writer.write(image);
    return bytes;
}

// The app's photo with `payload` in an APP1 segment after its start, where
// cameras keep a thumbnail.
QByteArray carrying(const QByteArray &payload)
{
    const auto photo = jpeg(square(Qt::red));
    return photo.left(2) + segment(0xE1, QByteArray("Exif\0\0", 6) + payload) + photo.mid(2);
}

QByteArray pngOf(const QImage &image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

QImage decodedJpeg(const QByteArray &bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    QImageReader reader(&buffer, "jpeg");
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}

// Within what a JPEG's rounding moves a plain colour.
bool isNear(QColor seen, QColor expected)
{
    return qAbs(seen.red() - expected.red()) < 24 && qAbs(seen.green() - expected.green()) < 24
           && qAbs(seen.blue() - expected.blue()) < 24;
}

} // namespace

class AvatarTests : public QObject {
    Q_OBJECT
private slots:
    // Refused from the frame header, as the pool that decodes photos is
    // held throughout: nothing of these is decoded.
    void aPhotoLargerThanTheAppsIsRefusedFromItsHeader_data()
    {
        QTest::addColumn<QSize>("declared");
        QTest::newRow("one pixel too wide") << QSize(AvatarPhoto::MaxSide + 1, AvatarPhoto::MaxSide);
        QTest::newRow("one pixel too high") << QSize(AvatarPhoto::MaxSide, AvatarPhoto::MaxSide + 1);
        QTest::newRow("5000 x 5000") << QSize(5000, 5000);
        QTest::newRow("the largest the JPEG reader takes") << QSize(65500, 65500);
    }
    void aPhotoLargerThanTheAppsIsRefusedFromItsHeader()
    {
        QFETCH(QSize, declared);
        ServerHarness h;
        const auto zoe = h.signUp("Zoé", "zoe@example.com");
        const auto bytes = declaring(declared);
        QVERIFY(bytes.size() < 1024);
        HeldPool pool;
        const auto reply = putAvatar(h, zoe, bytes);
        QCOMPARE(reply.status, 413);
        QCOMPARE(reply.json().value("error").toString(), QStringLiteral("photoTooLarge"));
        QCOMPARE(reply.json().value("message").toString(), QStringLiteral("Cette photo est trop lourde."));
        pool.release();
        QCOMPARE(h.get("avatar/Zo%C3%A9", zoe).status, 404);
    }

    // Scans are counted over the segments and whatever a decoder skips
    // between them, up to the end of the image.
    void theScansOfAPhotoAreCountedAsADecoderFindsThem_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<AvatarPhoto::Header>("header");
        const auto over = AvatarPhoto::MaxScans + 1;
        QTest::newRow("the app's photo") << jpeg(square(Qt::red)) << AvatarPhoto::Header::Fits;
        QTest::newRow("progressive, as libjpeg writes it") << progressiveJpeg(square(Qt::red))
                                                           << AvatarPhoto::Header::Fits;
        QTest::newRow("as many scans as the bound") << progressive(AvatarPhoto::MaxScans)
                                                    << AvatarPhoto::Header::Fits;
        QTest::newRow("one scan more") << progressive(over) << AvatarPhoto::Header::TooManyScans;
        QTest::newRow("2 MiB of scans over 480 x 480") << progressiveAtTheCap(480) << AvatarPhoto::Header::TooManyScans;
        QTest::newRow("scans behind fill bytes") << progressive(over, 16, "\xFF\xFF")
                                                 << AvatarPhoto::Header::TooManyScans;
        QTest::newRow("scans behind bytes that are no marker") << progressive(over, 16, "\x12\x34")
                                                               << AvatarPhoto::Header::TooManyScans;
        QTest::newRow("scans after stuffed bytes and restarts")
            << progressive(over, 16, {}, QByteArray("\x55\xFF\x00\x55\xFF\xD0\x55", 7))
            << AvatarPhoto::Header::TooManyScans;
        QTest::newRow("a thumbnail's scans inside a segment") << carrying(progressive(over))
                                                              << AvatarPhoto::Header::Fits;
        QTest::newRow("scans after the end of the image") << jpeg(square(Qt::red)) + progressive(over)
                                                          << AvatarPhoto::Header::Fits;
    }
    void theScansOfAPhotoAreCountedAsADecoderFindsThem()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(AvatarPhoto::Header, header);
        QCOMPARE(AvatarPhoto::check(bytes), header);
    }

    // Refused from its markers, as the pool that decodes photos is held
    // throughout; a photo at the bound is taken.
    void aPhotoOfTooManyScansIsRefusedBeforeItIsDecoded_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("one scan over the bound") << progressive(AvatarPhoto::MaxScans + 1);
        QTest::newRow("2 MiB of scans over 480 x 480") << progressiveAtTheCap(480);
    }
    void aPhotoOfTooManyScansIsRefusedBeforeItIsDecoded()
    {
        QFETCH(QByteArray, bytes);
        ServerHarness h;
        const auto zoe = h.signUp("Zoé", "zoe@example.com");
        HeldPool pool;
        const auto reply = putAvatar(h, zoe, bytes);
        QCOMPARE(reply.status, 413);
        QCOMPARE(reply.json().value("error").toString(), QStringLiteral("photoTooLarge"));
        QCOMPARE(reply.json().value("message").toString(), QStringLiteral("Cette photo est trop lourde."));
        pool.release();
        QCOMPARE(h.get("avatar/Zo%C3%A9", zoe).status, 404);
        QCOMPARE(putAvatar(h, zoe, progressive(AvatarPhoto::MaxScans, 480)).status, 200);
        QCOMPARE(decodedJpeg(h.get("avatar/Zo%C3%A9", zoe).body).size(), QSize(480, 480));
    }

    // Past the photos that decode or wait, one more is refused at once; those
    // that wait are taken once the pool is free.
    void aFullDecodeQueueAnswersBusyAtOnce()
    {
        ServerHarness h;
        QStringList tokens;
        for (const auto *pseudo : {"Zoé", "Bob", "Lina"})
            tokens.append(h.signUp(pseudo, QString::fromUtf8(pseudo).toLower() + "@example.com"));
        const auto photo = jpeg(square(Qt::red, 16));
        HeldPool pool;
        std::vector<std::unique_ptr<RawHttpClient>> uploads;
        for (int i = 0; i <= PhotoDecodeQueue::Threads + PhotoDecodeQueue::Waiting; ++i) {
            uploads.push_back(std::make_unique<RawHttpClient>(h.server().port()));
            uploads.back()->send(putRequest(tokens[i % tokens.size()], photo));
        }
        // Whichever arrived last is the one refused.
        std::vector<std::optional<RawHttpClient::Response>> answers(uploads.size());
        const auto answered = [&] {
            for (size_t i = 0; i < uploads.size(); ++i)
                if (!answers[i])
                    answers[i] = uploads[i]->next(false, 0);
            return std::count_if(answers.begin(), answers.end(), [](const auto &a) { return a.has_value(); });
        };
        QTRY_VERIFY(answered() > 0);
        QCOMPARE(answered(), 1);
        const auto refused = *std::find_if(answers.begin(), answers.end(), [](const auto &a) { return a.has_value(); });
        QCOMPARE(refused->status, 503);
        QCOMPARE(refused->json().value("error").toString(), QStringLiteral("busy"));
        QCOMPARE(refused->json().value("message").toString(),
                 QStringLiteral("Le serveur est très sollicité. Réessaie dans un instant."));

        pool.release();
        for (size_t i = 0; i < uploads.size(); ++i) {
            if (answers[i])
                continue;
            const auto uploaded = uploads[i]->next();
            QVERIFY(uploaded);
            QCOMPARE(uploaded->status, 200);
        }
    }

    // Photos that wait to be decoded keep no thread from password hashing.
    void signingInWaitsForNoPhotoDecode()
    {
        ServerHarness h;
        const auto zoe = h.signUp("Zoé", "zoe@example.com");
        HeldPool pool;
        RawHttpClient upload(h.server().port());
        upload.send(putRequest(zoe, jpeg(square(Qt::red, 16))));

        const auto signedIn = h.post("auth/signin", {{"identifier", "zoe@example.com"}, {"password", "motdepasse"}});
        QCOMPARE(signedIn.status, 200);
        QVERIFY(!h.signUp("Bob", "bob@example.com").isEmpty());
        QVERIFY2(!upload.next(false, 0), "the photo was answered before its decoding could run");

        pool.release();
        const auto uploaded = upload.next();
        QVERIFY(uploaded);
        QCOMPARE(uploaded->status, 200);
    }

    // A queue that goes, as the server stops, answers what waits at once,
    // with no photo, and leaves nothing to decode.
    void aStoppedDecodeQueueLeavesNothingWaiting()
    {
        HeldPool pool;
        QList<QFuture<std::optional<QByteArray>>> decodes;
        {
            PhotoDecodeQueue queue;
            for (int i = 0; i < 3; ++i) {
                const auto decode = queue.remade(jpeg(square(Qt::red, 16)));
                QVERIFY(decode);
                decodes.append(*decode);
            }
            QVERIFY(std::none_of(decodes.begin(), decodes.end(), [](const auto &d) { return d.isFinished(); }));
        }
        for (const auto &decode : std::as_const(decodes)) {
            QVERIFY(decode.isFinished());
            QVERIFY(!decode.result());
        }
        pool.release();
        QVERIFY(PhotoDecodeQueue::pool().waitForDone(3000));
    }

    // The photo's decoding waits on the held pool, and another person is
    // answered meanwhile; the photo is taken once the pool is free.
    void anotherPersonIsServedWhileAPhotoDecodes()
    {
        ServerHarness h;
        const auto zoe = h.signUp("Zoé", "zoe@example.com");
        const auto bob = h.signUp("Bob", "bob@example.com");
        HeldPool pool;
        RawHttpClient upload(h.server().port());
        upload.send(putRequest(zoe, jpeg(square(Qt::red))));

        const auto me = h.get("me", bob);
        QCOMPARE(me.status, 200);
        QCOMPARE(me.json().value("account").toObject().value("pseudo").toString(), QStringLiteral("Bob"));
        QVERIFY2(!upload.next(false, 0), "the photo was answered before its decoding could run");

        pool.release();
        const auto uploaded = upload.next();
        QVERIFY(uploaded);
        QCOMPARE(uploaded->status, 200);
        QCOMPARE(h.get("avatar/Zo%C3%A9", bob).status, 200);
    }

    // A photo removed while a new one decodes stays removed: the change that
    // came last holds, whichever ends last.
    void aPhotoRemovedWhileANewOneDecodesStaysRemoved()
    {
        ServerHarness h;
        const auto zoe = h.signUp("Zoé", "zoe@example.com");
        const auto bob = h.signUp("Bob", "bob@example.com");
        QCOMPARE(putAvatar(h, zoe, jpeg(square(Qt::green))).status, 200);
        HeldPool pool;
        // The upload is handed to its route, its body given back, before the
        // removal is sent: the two come on connections of their own.
        const auto &budget = h.server().bodyBudget();
        const auto request = putRequest(zoe, jpeg(square(Qt::red)));
        RawHttpClient upload(h.server().port());
        upload.send(request.chopped(1));
        QTRY_VERIFY(budget.held() > 0);
        upload.send(request.right(1));
        // A request answered after the last byte has arrived: the server has
        // read that byte by then. The body keeps its budget until answered.
        QCOMPARE(h.get("me", zoe).status, 200);
        QVERIFY(budget.held() > 0);
        QCOMPARE(h.del("me/avatar", zoe).status, 200);
        QCOMPARE(h.get("avatar/Zo%C3%A9", bob).status, 404);

        pool.release();
        const auto uploaded = upload.next();
        QVERIFY(uploaded);
        QCOMPARE(uploaded->status, 200);
        QCOMPARE(h.get("avatar/Zo%C3%A9", bob).status, 404);
        QCOMPARE(putAvatar(h, zoe, jpeg(square(Qt::blue))).status, 200);
        QVERIFY(isNear(decodedJpeg(h.get("avatar/Zo%C3%A9", bob).body).pixelColor(240, 240), Qt::blue));
    }

    // A sign-out while the photo waits for its decode ends the upload: it is
    // answered 401 and nothing is stored.
    void aSessionEndedWhileThePhotoWaitedStoresNothing()
    {
        ServerHarness h;
        const auto zoe = h.signUp("Zoé", "zoe@example.com");
        const auto bob = h.signUp("Bob", "bob@example.com");
        HeldPool pool;
        const auto &budget = h.server().bodyBudget();
        const auto request = putRequest(zoe, jpeg(square(Qt::red)));
        RawHttpClient upload(h.server().port());
        upload.send(request.chopped(1));
        QTRY_VERIFY(budget.held() > 0);
        upload.send(request.right(1));
        // Answered after the last byte has arrived: the photo waits for the pool.
        QCOMPARE(h.get("me", zoe).status, 200);
        QCOMPARE(h.post("auth/signout", {}, zoe).status, 200);

        pool.release();
        const auto uploaded = upload.next();
        QVERIFY(uploaded);
        QCOMPARE(uploaded->status, 401);
        QCOMPARE(uploaded->json().value("error").toString(), ApiReply::unauthorizedCode);
        QCOMPARE(h.get("avatar/Zo%C3%A9", bob).status, 404);
    }

    // Refused uploads count as well: reading a wrong file costs what reading
    // a photo does.
    void uploadsAreLimitedPerAccount()
    {
        ServerHarness h;
        const auto zoe = h.signUp("Zoé", "zoe@example.com");
        const auto bob = h.signUp("Bob", "bob@example.com");
        const auto photo = jpeg(square(Qt::red, 16));
        const auto oversize = declaring(QSize(5000, 5000));
        for (int i = 0; i < AvatarPhoto::UploadsPerWindow; ++i)
            QCOMPARE(putAvatar(h, zoe, i % 2 ? oversize : photo).status, i % 2 ? 413 : 200);
        const auto refused = putAvatar(h, zoe, photo);
        QCOMPARE(refused.status, 429);
        QCOMPARE(refused.json().value("error").toString(), QStringLiteral("tooManyPhotos"));
        QVERIFY(!refused.json().value("message").toString().isEmpty());
        h.clock().advance(AvatarPhoto::UploadWindowMs - 1);
        QCOMPARE(putAvatar(h, zoe, photo).status, 429);
        QCOMPARE(putAvatar(h, bob, photo).status, 200);

        h.clock().advance(1);
        QCOMPARE(putAvatar(h, zoe, jpeg(square(Qt::blue, 16))).status, 200);
        QVERIFY(isNear(decodedJpeg(h.get("avatar/Zo%C3%A9", bob).body).pixelColor(8, 8), Qt::blue));
    }

    // What a file carries besides its pixels is not kept: it is served as
    // the photo made again, and never read as anything but an image.
    void onlyThePixelsAreKept_data()
    {
        QTest::addColumn<QByteArray>("upload");
        QTest::addColumn<QByteArray>("carried");
        const auto photo = jpeg(square(Qt::red));
        QTest::newRow("a GIF after its end")
            << photo + QByteArray::fromBase64("R0lGODlhAQABAIAAAP///wAAACH5BAEAAAAALAAAAAABAAEAAAICRAEAOw==")
            << QByteArray("GIF89a");
        const auto png = pngOf(square(Qt::green, 8));
        QTest::newRow("a PNG after its end") << photo + png << png;
        QTest::newRow("a script after its end") << photo + "<script>alert(document.cookie)</script>"
                                                << QByteArray("<script>");
        auto located = square(Qt::red);
        located.setText(QStringLiteral("Location"), QStringLiteral("48.8584 N 2.2945 E"));
        QTest::newRow("where it was taken") << jpeg(located) << QByteArray("48.8584");
        auto profiled = square(Qt::red);
        profiled.setColorSpace(QColorSpace::DisplayP3);
        QTest::newRow("a colour profile") << jpeg(profiled) << QByteArray("ICC_PROFILE");
    }
    void onlyThePixelsAreKept()
    {
        QFETCH(QByteArray, upload);
        QFETCH(QByteArray, carried);
        QVERIFY(upload.contains(carried));
        ServerHarness h;
        const auto zoe = h.signUp("Zoé", "zoe@example.com");
        const auto bob = h.signUp("Bob", "bob@example.com");
        QCOMPARE(putAvatar(h, zoe, upload).status, 200);

        const auto served = h.get("avatar/Zo%C3%A9", bob);
        QCOMPARE(served.status, 200);
        QCOMPARE(served.header("Content-Type"), QByteArray("image/jpeg"));
        QVERIFY(!served.body.contains(carried));
        QVERIFY(served.body.endsWith("\xFF\xD9"));
        QCOMPARE(served.header("X-Content-Type-Options"), QByteArray("nosniff"));
        const auto image = decodedJpeg(served.body);
        QCOMPARE(image.size(), QSize(480, 480));
        QVERIFY(isNear(image.pixelColor(240, 240), Qt::red));
        QVERIFY(image.text().isEmpty());
        QVERIFY(!image.colorSpace().isValid());
    }

    // A change of photo or pseudo reaches those who may see her, and them alone.
    void aPhotoOrPseudoChangeReachesThoseWhoMaySeeIt_data()
    {
        QTest::addColumn<QString>("relation");
        QTest::addColumn<bool>("hears");
        QTest::newRow("a friend") << "friend" << true;
        QTest::newRow("a member of her room") << "room" << true;
        QTest::newRow("one she wrote to, friends no more") << "wrote" << true;
        QTest::newRow("one who wrote to her, friends no more") << "written" << true;
        QTest::newRow("her own other app") << "self" << true;
        QTest::newRow("a stranger") << "stranger" << false;
        QTest::newRow("one in another room") << "otherRoom" << false;
        QTest::newRow("one she blocked after talking") << "blockedByHer" << false;
        QTest::newRow("one who blocked her after talking") << "blockingHer" << false;
        QTest::newRow("a member of her room she blocked") << "blockedInRoom" << false;
    }
    void aPhotoOrPseudoChangeReachesThoseWhoMaySeeIt()
    {
        QFETCH(QString, relation);
        QFETCH(bool, hears);
        ServerHarness h;
        const auto zoe = join(h, "Zoé");
        const auto bob = join(h, "Bob");
        const auto talk = [&](const Player &from, const Player &to) {
            QVERIFY(befriend(h, zoe, bob));
            QCOMPARE(h.post("messages/" + to.id, {{"kind", "text"}, {"text", "Salut"}}, from.token).status, 200);
        };
        const auto seatBob = [&] {
            const auto code = h.post("rooms", roomBody(), zoe.token).json().value("room").toObject().value("code");
            QCOMPARE(h.post("rooms/" + code.toString() + "/join", {}, bob.token).status, 200);
        };
        std::unique_ptr<SocketClient> listener;
        if (relation == "friend") {
            QVERIFY(befriend(h, zoe, bob));
        } else if (relation == "room") {
            seatBob();
        } else if (relation == "wrote" || relation == "written") {
            talk(relation == "wrote" ? zoe : bob, relation == "wrote" ? bob : zoe);
            QCOMPARE(h.del("friends/" + zoe.id, bob.token).status, 200);
        } else if (relation == "self") {
            listener = h.openSocket(zoe.token);
            QVERIFY(listener->waitForFrame("hello"));
        } else if (relation == "otherRoom") {
            QCOMPARE(h.post("rooms", roomBody(), zoe.token).status, 200);
            QCOMPARE(h.post("rooms", roomBody(), bob.token).status, 200);
        } else if (relation == "blockedByHer" || relation == "blockingHer") {
            talk(zoe, bob);
            const auto &[blocker, blocked] = relation == "blockedByHer" ? std::tie(zoe, bob) : std::tie(bob, zoe);
            QCOMPARE(h.post("blocks", {{"userId", blocked.id}}, blocker.token).status, 200);
        } else if (relation == "blockedInRoom") {
            seatBob();
            QCOMPARE(h.post("blocks", {{"userId", bob.id}}, zoe.token).status, 200);
        }
        auto &heard = listener ? *listener : *bob.socket;
        QVERIFY(heard.sync());
        heard.frames.clear();

        QCOMPARE(putAvatar(h, zoe.token, jpeg(square(Qt::red, 16))).status, 200);
        QVERIFY(heard.sync());
        QCOMPARE(heard.count("avatar"), hears ? 1 : 0);
        QCOMPARE(h.del("me/avatar", zoe.token).status, 200);
        QVERIFY(heard.sync());
        QCOMPARE(heard.count("avatar"), hears ? 2 : 0);
        for (const auto &frame : std::as_const(heard.frames))
            if (frame.value("type") == QLatin1String("avatar"))
                QCOMPARE(frame.value("pseudo").toString(), QStringLiteral("Zoé"));

        QCOMPARE(h.patch("me/pseudo", {{"pseudo", "Zoé.B"}}, zoe.token).status, 200);
        QVERIFY(heard.sync());
        QCOMPARE(heard.count("renamed"), hears ? 1 : 0);
    }
};

QObject *makeAvatarTests()
{
    return new AvatarTests;
}

#include "tst_avatars.moc"

// bench/typing-frame.sh: what one typing frame costs the GUI thread on a
// crowded conversation list.
//
// The Messages tab on the real games store, its requests answered by a
// scripted local server, with an avatar store so that the discs ask for
// photos: 150 friends, 150 conversations. Then VELMORRA_BENCH_CHANGES times
// (default 40), one friend whose row is in sight starts typing (a realtime
// "typing" frame) or, 4 s later on the store's clock, stops. For each change,
// in wall time: the change itself (the store and every binding it moves),
// the time from the change until the frame that shows it has been
// synchronised (the GUI thread is free again) and until it has been swapped,
// and the GUI thread's CPU time from the change to that swap. Prints
// p50, p95 and max in ms of each, and the photo requests made at opening and
// during the changes. VELMORRA_BENCH_PHOTOS=404 answers every photo "no
// photo"; by default each is a small JPEG with a tag, revalidated as the back
// end does (304 when the tag matches).
#include "AwaitTask.h"
#include "ScreenTest.h"
#include "core/FreedMemory.h"
#include "core/Haptics.h"
#include "friends/FriendsContext.h"
#include "friends/FriendsQml.h"
#include "hub/HubContext.h"
#include "hub/HubQml.h"
#include "messages/GifLoader.h"
#include "messages/MessagesQml.h"
#include "net/AvatarImageProvider.h"
#include "net/AvatarStore.h"
#include "shell/ShellContext.h"
#include "shell/ShellQml.h"
#include "tst_gamesstore.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QImage>
#include <QJsonArray>
#include <QPainter>
#include <QQuickWindow>
#include <QTest>
#include <QTimer>

#include <pthread.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <ctime>

using namespace velmorra;

namespace {

constexpr int People = 150;
// Rows whose friends type: all in sight on a 852 px page.
constexpr int Typists = 8;

QString personId(int n)
{
    return QStringLiteral("p%1").arg(n, 3, 10, QChar('0'));
}

// A 96 x 96 JPEG, about 2 KiB: small enough that no budget sends it away.
QByteArray smallJpeg()
{
    QImage image(96, 96, QImage::Format_RGB32);
    image.fill(QColor(40, 120, 200));
    QPainter painter(&image);
    painter.setBrush(QColor(240, 200, 80));
    painter.drawEllipse(QPointF(48, 40), 24, 24);
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG", 85);
    return bytes;
}

qint64 nanoseconds(clockid_t clock)
{
    timespec t{};
    clock_gettime(clock, &t);
    return qint64(t.tv_sec) * 1'000'000'000 + t.tv_nsec;
}

void printPercentiles(const char *what, QList<double> samples)
{
    std::sort(samples.begin(), samples.end());
    const auto at = [&](double p) { return samples.at(qMin(samples.size() - 1, qsizetype(p * samples.size()))); };
    std::printf("%-34s p50 %7.2f  p95 %7.2f  max %7.2f ms\n", what, at(0.5), at(0.95), samples.last());
}

} // namespace

int main(int argc, char **argv)
{
    // As the app: large blocks go back to the system once freed.
    velmorra::keepLargeBlocksApart();
    QGuiApplication app(argc, argv);
    const int changes = qEnvironmentVariableIsSet("VELMORRA_BENCH_CHANGES")
        ? qEnvironmentVariableIntValue("VELMORRA_BENCH_CHANGES") : 40;
    const bool photos = qEnvironmentVariable("VELMORRA_BENCH_PHOTOS") != QLatin1String("404");

    StoreHarness h;
    const QDateTime start = QDateTime::currentDateTimeUtc();
    h.clock.setCurrentDateTime(start);
    SilentHapticsDriver driver;
    Haptics haptics{h.defaults, driver};
    ShellContext shell;
    shell.clock = &h.clock;
    shell.defaults = &h.defaults;
    shell.haptics = &haptics;
    registerShellQml();
    ShellContext::setCurrent(&shell);
    HubContext hub;
    hub.api = h.api.get();
    hub.token = &h.token;
    hub.defaults = &h.defaults;
    hub.clock = &h.clock;
    registerHubQml();
    HubContext::setCurrent(&hub);
    FriendsContext friends;
    registerFriendsQml();
    FriendsContext::setCurrent(&friends);
    GifLoader gifs;
    GifLoader::setCurrent(&gifs);
    registerMessagesQml();
    AvatarStore avatars(*h.api, h.token, h.clock);
    shell.avatars = &avatars;

    // Photos as the back end serves them; every other request by its route.
    const QByteArray jpeg = smallJpeg();
    int photoRequests = 0;
    int wholePhotos = 0;
    h.server.setHandler([&](const FixtureServer::Request &request) {
        if (request.path.startsWith(QLatin1String("/avatar/"))) {
            ++photoRequests;
            if (!photos)
                return FixtureServer::Reply{404, R"({"error":"notFound","message":"Introuvable."})", {}};
            if (request.header("If-None-Match") == "\"v1\"")
                return FixtureServer::Reply{304, {}, {{"ETag", "\"v1\""}}};
            ++wholePhotos;
            return FixtureServer::Reply{200, jpeg, {{"Content-Type", "image/jpeg"}, {"ETag", "\"v1\""}}};
        }
        QString key = request.method + QLatin1Char(' ') + request.path.mid(1);
        if (!request.query.isEmpty())
            key += QLatin1Char('?') + request.query;
        return h.routes.value(key, FixtureServer::Reply{404, R"({"error":"notFound","message":"Introuvable."})", {}});
    });

    h.signIn(QStringLiteral("me"));
    h.store->setTab(GamesTab::messages);
    QJsonArray friendList;
    QJsonArray conversations;
    for (int i = 0; i < People; ++i) {
        QJsonObject f = wire::friendDto(personId(i), QStringLiteral("Ami ") + personId(i));
        f.insert("status", QJsonObject{{"kind", i < 60 ? "online" : "offline"}});
        friendList.append(f);
        // Newest first: the list keeps this order.
        conversations.append(QJsonObject{
            {"userId", personId(i)},
            {"unread", i % 3 == 0 ? 1 : 0},
            {"last", wire::message("m" + personId(i), start.addSecs(-60 * (i + 1)), i % 2 == 0, "Salut, une partie ce soir ?")}});
    }
    h.reply(QStringLiteral("GET social"), wire::social({{"friends", friendList}, {"conversations", conversations}}));
    awaitTask(h.store->refreshSocial());

    ScreenTest screen;
    screen.engine().addImageProvider(AvatarImageProvider::id, new AvatarImageProvider(avatars));
    QQuickWindow &window = screen.view();
    QElapsedTimer wall;
    wall.start();
    const auto sinceStart = [&wall] { return wall.nsecsElapsed(); };
    clockid_t guiCpu{};
    pthread_getcpuclockid(pthread_self(), &guiCpu);
    // Written on the render thread, read on the GUI thread once a frame is
    // known to have been swapped.
    std::atomic<int> swaps = 0;
    std::atomic<qint64> lastSyncEnd = 0;
    std::atomic<qint64> lastSwap = 0;
    std::atomic<qint64> guiCpuAtSwap = 0;
    QObject::connect(&window, &QQuickWindow::afterSynchronizing, &window,
                     [&] { lastSyncEnd = sinceStart(); }, Qt::DirectConnection);
    QObject::connect(&window, &QQuickWindow::frameSwapped, &window, [&] {
        guiCpuAtSwap = nanoseconds(guiCpu);
        lastSwap = sinceStart();
        ++swaps;
    }, Qt::DirectConnection);

    if (!screen.load(QStringLiteral("games/messages/MessagesView.qml"),
                     {{QStringLiteral("store"), QVariant::fromValue(static_cast<QObject *>(h.store.get()))}}))
        qFatal("typing-frame: the Messages tab did not load");
    if (!QTest::qWaitFor([&] { return screen.find<QQuickItem>(QStringLiteral("conversation-p000")); }, 10000))
        qFatal("typing-frame: no conversation row");
    // The photos of the rows in sight come in and are drawn.
    QTest::qWait(1500);
    const int openingRequests = photoRequests;
    const int openingWhole = wholePhotos;

    const auto untilSwapped = [&](int before) {
        QEventLoop loop;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
            if (swaps > before)
                loop.quit();
        });
        poll.start(1);
        QTimer::singleShot(5000, &loop, &QEventLoop::quit);
        loop.exec();
        return swaps > before;
    };

    const QDateTime changesFrom = h.clock.currentDateTime();
    QList<double> changeMs;
    QList<double> syncedMs;
    QList<double> swappedMs;
    QList<double> cpuMs;
    // Frames drawn in the 100 ms before each change: none, or the page was
    // still moving and a change's frame may be another's.
    int idleFrames = 0;
    for (int n = 0; n < changes; ++n) {
        const bool starts = n % 2 == 0;
        if (starts) {
            // A minute's tick is no part of a typing frame: let one that the
            // stop would cross pass first.
            const QDateTime now = h.clock.currentDateTime();
            const qint64 intoMinute = now.toMSecsSinceEpoch() % 60'000;
            if (intoMinute + GamesStore::typingMs + 1000 >= 60'000) {
                h.clock.advance(60'000 - intoMinute + 500);
                QTest::qWait(300);
            }
        }
        // Nothing of the page is on the way to the screen.
        QTest::qWait(200);
        const int idleFrom = swaps;
        QTest::qWait(100);
        idleFrames += swaps - idleFrom;
        const int before = swaps;
        const qint64 cpuBefore = nanoseconds(guiCpu);
        const qint64 t0 = sinceStart();
        if (starts)
            h.frame({{"type", "typing"}, {"fromUserId", personId((n / 2) % Typists)}});
        else
            h.clock.advance(GamesStore::typingMs);
        const qint64 t1 = sinceStart();
        if (!untilSwapped(before))
            qFatal("typing-frame: change %d drew no frame", n);
        changeMs.append((t1 - t0) / 1e6);
        syncedMs.append((lastSyncEnd - t0) / 1e6);
        swappedMs.append((lastSwap - t0) / 1e6);
        cpuMs.append((guiCpuAtSwap - cpuBefore) / 1e6);
        if (h.store->typing().size() != (starts ? 1 : 0))
            qFatal("typing-frame: change %d did not start or stop the typing", n);
    }

    std::printf("%d conversations, %d changes (typing starts and stops of %d friends in sight), photos: %s\n",
                People, changes, Typists, photos ? "small JPEG, 304 on revalidation" : "404");
    printPercentiles("change (synchronous)", changeMs);
    printPercentiles("change to frame synchronised", syncedMs);
    printPercentiles("change to frame swapped", swappedMs);
    printPercentiles("GUI thread CPU, change to swap", cpuMs);
    std::printf("frames drawn in the 100 ms before the changes: %d; the store's clock moved %lld s\n", idleFrames,
                changesFrom.secsTo(h.clock.currentDateTime()));
    std::printf("photo requests: %d at opening (%d whole), %d during the changes (%d whole)\n", openingRequests,
                openingWhole, photoRequests - openingRequests, wholePhotos - openingWhole);
    return 0;
}

// Room changes that a running velmorra-server fans out to realtime sockets,
// for bench/server.sh:
//   room-fanout [--members n] [--room-size n] [--seconds s] [--started-file path] <server url>
// Signs the members up, opens one socket each as the app does and seats them
// in private rooms; then every member turns its lobby's ready switch over as
// often as the server lets one user act in a room (RoomLimits), so that every
// turn is taken, and the server sends the room to the sockets of its seated
// people. Prints the "room" frames that all the sockets received per second.
#include "RoomMember.h"

#include "rooms/RoomLimits.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QSaveFile>
#include <QTimer>

#include <qcoro/qcorotimer.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

using namespace std::chrono_literals;
using namespace velmorra;
using server::RoomLimits;

namespace {

struct Options {
    QUrl server;
    int members = 200;
    int roomSize = 4;
    int seconds = 10;
    QString startedFile;
};

using Members = std::vector<std::unique_ptr<RoomMember>>;

// Its rooms seat 2 to 8 players.
const QString gameId = QStringLiteral("quizrush");

Options parse(const QCoreApplication &app)
{
    QCommandLineParser parser;
    parser.addHelpOption();
    const QCommandLineOption members(QStringLiteral("members"), QStringLiteral("Players, one socket each."),
                                     QStringLiteral("n"), QStringLiteral("200"));
    const QCommandLineOption roomSize(QStringLiteral("room-size"), QStringLiteral("Players per room."),
                                      QStringLiteral("n"), QStringLiteral("4"));
    const QCommandLineOption seconds(QStringLiteral("seconds"), QStringLiteral("Length of the measured run."),
                                     QStringLiteral("s"), QStringLiteral("10"));
    const QCommandLineOption started(QStringLiteral("started-file"),
                                     QStringLiteral("Written when the measured run starts."), QStringLiteral("path"));
    parser.addOptions({members, roomSize, seconds, started});
    parser.addPositionalArgument(QStringLiteral("server"), QStringLiteral("Base URL of the server."));
    parser.process(app);

    Options options;
    options.members = parser.value(members).toInt();
    options.roomSize = parser.value(roomSize).toInt();
    options.seconds = parser.value(seconds).toInt();
    options.startedFile = parser.value(started);
    // A number that does not read is 0, and refused with the rest.
    if (parser.positionalArguments().size() != 1 || options.roomSize < 1 || options.members < options.roomSize
        || options.members % options.roomSize != 0 || options.seconds < 1)
        parser.showHelp(2);
    options.server = QUrl(parser.positionalArguments().first());
    if (!options.server.path().endsWith(QLatin1Char('/')))
        options.server.setPath(options.server.path() + QLatin1Char('/'));
    return options;
}

// Started together, so the server sees the members as many apps at once.
QCoro::Task<> awaitAll(std::vector<QCoro::Task<>> tasks)
{
    for (auto &task : tasks)
        co_await std::move(task);
}

QCoro::Task<> seat(const Members &members, const Options &options)
{
    // Pseudos of their own in every run, so that runs can share a server.
    const auto tag = QString::number(QDateTime::currentMSecsSinceEpoch() % 2176782336, 36);
    std::vector<QCoro::Task<>> steps;
    for (size_t i = 0; i < members.size(); ++i)
        steps.push_back(members[i]->signUp(QStringLiteral("fan%1x%2").arg(tag).arg(i)));
    co_await awaitAll(std::move(steps));

    steps.clear();
    for (const auto &member : members)
        steps.push_back(member->openSocket());
    co_await awaitAll(std::move(steps));

    const auto game = GameMode::named(gameId);
    std::vector<QCoro::Task<QString>> hosting;
    for (size_t host = 0; host < members.size(); host += options.roomSize)
        hosting.push_back(members[host]->createRoom(game, options.roomSize));
    steps.clear();
    for (size_t room = 0; room < hosting.size(); ++room) {
        const auto code = co_await std::move(hosting[room]);
        for (int seat = 1; seat < options.roomSize; ++seat)
            steps.push_back(members[room * options.roomSize + seat]->join(code));
    }
    co_await awaitAll(std::move(steps));
}

qint64 roomFrames(const Members &members)
{
    qint64 sum = 0;
    for (const auto &member : members)
        sum += member->roomFrames();
    return sum;
}

// QCoro's sleep runs on a coarse timer, which may end a run 5% early.
QCoro::Task<> sleepExactly(std::chrono::milliseconds duration)
{
    QTimer timer;
    timer.setTimerType(Qt::PreciseTimer);
    timer.setSingleShot(true);
    timer.start(duration);
    co_await qCoro(&timer).waitForTimeout();
}

double percentileMs(const QList<qint64> &sortedUs, double p)
{
    if (sortedUs.isEmpty())
        return 0;
    const auto index = qBound<qsizetype>(0, qsizetype(std::ceil(p * double(sortedUs.size()))) - 1, sortedUs.size() - 1);
    return double(sortedUs.at(index)) / 1000;
}

void markStarted(const QString &path)
{
    if (path.isEmpty())
        return;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write("started\n") < 0 || !file.commit())
        fail(QStringLiteral("cannot write %1").arg(path));
}

QCoro::Task<> run(Options options)
{
    QNetworkAccessManager http;
    Members members;
    for (int i = 0; i < options.members; ++i)
        members.push_back(std::make_unique<RoomMember>(http, options.server));
    co_await seat(members, options);
    // The rooms' frames of the seating are in before the count starts.
    co_await QCoro::sleepFor(1s);

    // A toggle per period and member never goes past the limit within the
    // limit's window; runs longer than it may, by a timer firing late, and
    // count what the server refuses.
    const auto period = RoomLimits::ActionWindowMs / RoomLimits::ActionsPerWindow;
    std::vector<std::unique_ptr<QTimer>> pacers;
    markStarted(options.startedFile);
    const auto before = roomFrames(members);
    QElapsedTimer runTime;
    runTime.start();
    for (size_t i = 0; i < members.size(); ++i) {
        auto *member = members[i].get();
        auto pacer = std::make_unique<QTimer>();
        pacer->setTimerType(Qt::PreciseTimer);
        pacer->setInterval(int(period));
        QObject::connect(pacer.get(), &QTimer::timeout, member, &RoomMember::toggleReady);
        // Spread over a period, so that the server takes a steady stream.
        QTimer::singleShot(int(period * qint64(i) / qint64(members.size())), Qt::PreciseTimer, pacer.get(),
                           [member, timer = pacer.get()] {
                               member->toggleReady();
                               timer->start();
                           });
        pacers.push_back(std::move(pacer));
    }
    co_await sleepExactly(std::chrono::seconds(options.seconds));
    pacers.clear();
    const auto received = roomFrames(members) - before;
    const auto elapsedS = double(runTime.nsecsElapsed()) / 1e9;
    // The last toggles' answers come in before they are counted.
    co_await QCoro::sleepFor(1s);

    RoomMember::Toggles toggles;
    for (const auto &member : members) {
        if (!member->isConnected())
            fail(QStringLiteral("a socket closed during the run"));
        toggles.accepted += member->toggles().accepted;
        toggles.refused += member->toggles().refused;
        toggles.skipped += member->toggles().skipped;
        toggles.roundTripsUs << member->toggles().roundTripsUs;
    }
    std::sort(toggles.roundTripsUs.begin(), toggles.roundTripsUs.end());
    const auto allowed = qint64(options.members) * options.roomSize * 1000 / period;
    std::printf("%d sockets in %d rooms of %d (%s), each member turning its ready switch every %lld ms "
                "(the server's limit: %d actions per %lld ms per user)\n",
                options.members, options.members / options.roomSize, options.roomSize, qPrintable(gameId),
                qint64(period), RoomLimits::ActionsPerWindow, qint64(RoomLimits::ActionWindowMs));
    std::printf("room frames received: %.0f per s (%lld in %.2f s; the limit allows %lld per s)\n",
                double(received) / elapsedS, received, elapsedS, allowed);
    std::printf("ready turns: %lld taken, %lld refused (429), %lld skipped (previous unanswered); "
                "round trip p50 %.2f ms, p99 %.2f ms\n",
                toggles.accepted, toggles.refused, toggles.skipped, percentileMs(toggles.roundTripsUs, 0.5),
                percentileMs(toggles.roundTripsUs, 0.99));
    std::fflush(stdout);
    QCoreApplication::exit(0);
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    auto task = run(parse(app));
    return app.exec();
}

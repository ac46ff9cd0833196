// The program of bench/signin-memory.sh: what the sign-in throttle holds
// after failed sign-ins, each from an address of its own at a name of its
// own, as a flood from many IPv6 /64s sends them; and how many password
// checks the server's thread pool makes in a second at the server's cost.
// Failed sign-ins at accounts, for what their counts everywhere hold, and
// sign-ins with right passwords, for what storing the places where accounts
// signed in costs (in a database file, as the server keeps it). Each line
// gives the allocator's bytes in use, the growth of resident memory (what
// the allocator took from the system and kept) and the time an attempt took.
#include "accounts/SignInThrottle.h"
#include "base/Database.h"
#include "base/PasswordHasher.h"
#include "base/ServerOptions.h"
#include "core/TestClock.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentMap>
#include <QtEndian>

#include <cstdio>
#include <malloc.h>

using velmorra::TestClock;
using velmorra::server::Database;
using velmorra::server::PasswordHasher;
using velmorra::server::ServerOptions;
using velmorra::server::SignInThrottle;

namespace {

qint64 bytesInUse()
{
    return qint64(mallinfo2().uordblks);
}

qint64 residentBytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const auto &line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toLongLong() * 1024;
    return 0;
}

// The i-th /64 after 2001:db8::/64, a host inside it.
QHostAddress ipv6Client(quint64 i)
{
    Q_IPV6ADDR address{};
    qToBigEndian<quint64>(0x20010db800000000ULL + i, address.c);
    address.c[15] = 1;
    return QHostAddress(address);
}

QHostAddress ipv4Client(quint64 i)
{
    return QHostAddress(quint32(0x0A000000 + i));
}

enum class Attempt { FailedAtNoAccount, FailedAtAccount, SignedIn };

// Each attempt at a name of its own from an address of its own.
void attempts(const char *what, int count, QHostAddress (*client)(quint64), Attempt attempt)
{
    QTemporaryDir folder;
    Database db(folder.filePath(QStringLiteral("server.sqlite")));
    QString error;
    if (!db.open(&error))
        qFatal("database: %s", qPrintable(error));
    TestClock clock;
    // What earlier lines freed goes back to the system, so that resident
    // memory grows by what this one takes.
    malloc_trim(0);
    const auto before = bytesInUse();
    const auto residentBefore = residentBytes();
    SignInThrottle throttle(db, clock);
    const auto tried = attempt == Attempt::FailedAtNoAccount ? SignInThrottle::Tried::NoAccount
                                                             : SignInThrottle::Tried::Account;
    int counted = 0;
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < count; ++i) {
        const auto name = QStringLiteral("name:inconnu%1").arg(i);
        if (throttle.begin(name, tried, client(quint64(i))))
            continue;
        ++counted;
        if (attempt == Attempt::SignedIn)
            throttle.succeeded(name, client(quint64(i)));
    }
    const auto us = double(timer.nsecsElapsed()) / 1000.0 / count;
    const auto held = bytesInUse() - before;
    const auto resident = residentBytes() - residentBefore;
    std::printf("%-7s %9d attempts, %9d counted: %9lld records, %12lld bytes, %6.1f bytes a record, %7.1f an attempt,"
                " resident +%5.1f MiB, %5.1f us an attempt\n",
                what, count, counted, qlonglong(throttle.recordsHeld()), qlonglong(held),
                double(held) / double(qMax<qsizetype>(1, throttle.recordsHeld())), double(held) / count,
                double(resident) / 1048576.0, us);
}

void hashPace()
{
    const int iterations = ServerOptions{}.hashIterations;
    const auto stored = PasswordHasher(iterations).hash(QStringLiteral("motdepasse"));
    QList<int> checks(QThreadPool::globalInstance()->maxThreadCount() * 16);
    QElapsedTimer timer;
    timer.start();
    QtConcurrent::blockingMap(checks, [&](int &) { PasswordHasher::verify(QStringLiteral("mauvais!!"), stored); });
    const auto ms = timer.elapsed();
    std::printf("password checks at %d iterations on %d threads: %.0f a second\n", iterations,
                QThreadPool::globalInstance()->maxThreadCount(), checks.size() * 1000.0 / double(ms));
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const auto args = app.arguments();
    const int count = args.size() > 1 ? args[1].toInt() : 20000;
    attempts("IPv6", count, ipv6Client, Attempt::FailedAtNoAccount);
    attempts("IPv4", count, ipv4Client, Attempt::FailedAtNoAccount);
    attempts("account", count, ipv6Client, Attempt::FailedAtAccount);
    attempts("signed", count, ipv6Client, Attempt::SignedIn);
    if (args.size() > 2) {
        attempts("IPv6", args[2].toInt(), ipv6Client, Attempt::FailedAtNoAccount);
        attempts("account", args[2].toInt(), ipv6Client, Attempt::FailedAtAccount);
        attempts("signed", args[2].toInt(), ipv6Client, Attempt::SignedIn);
    }
    hashPace();
    return 0;
}

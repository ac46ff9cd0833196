// The program of bench/signin-memory.sh: what the sign-in throttle holds
// after failed sign-ins, each from an address of its own at a name of its
// own, as a flood from many IPv6 /64s sends them; and how many password
// checks the server's thread pool makes in a second at the server's cost.
// Sign-ins with right passwords, for what the addresses where accounts
// signed in hold.
#include "accounts/SignInThrottle.h"
#include "base/PasswordHasher.h"
#include "base/ServerOptions.h"
#include "core/TestClock.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentMap>
#include <QtEndian>

#include <cstdio>
#include <malloc.h>

using velmorra::TestClock;
using velmorra::server::PasswordHasher;
using velmorra::server::ServerOptions;
using velmorra::server::SignInThrottle;

namespace {

qint64 bytesInUse()
{
    return qint64(mallinfo2().uordblks);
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

// Each attempt at a name of its own from an address of its own, failed or
// (with `rightPasswords`) a sign-in.
void attempts(const char *what, int count, QHostAddress (*client)(quint64), bool rightPasswords = false)
{
    TestClock clock;
    const auto before = bytesInUse();
    SignInThrottle throttle(clock);
    int counted = 0;
    for (int i = 0; i < count; ++i) {
        const auto account = QStringLiteral("name:inconnu%1").arg(i);
        if (throttle.begin(account, client(quint64(i))))
            continue;
        ++counted;
        if (rightPasswords)
            throttle.succeeded(account, client(quint64(i)));
    }
    const auto held = bytesInUse() - before;
    std::printf("%-6s %9d attempts, %9d counted: %9lld records, %12lld bytes, %6.1f bytes a record, %7.1f an attempt\n",
                what, count, counted, qlonglong(throttle.recordsHeld()), qlonglong(held),
                double(held) / double(qMax<qsizetype>(1, throttle.recordsHeld())), double(held) / count);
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
    attempts("IPv6", count, ipv6Client);
    attempts("IPv4", count, ipv4Client);
    attempts("signed", count, ipv6Client, true);
    if (args.size() > 2) {
        attempts("IPv6", args[2].toInt(), ipv6Client);
        attempts("signed", args[2].toInt(), ipv6Client, true);
    }
    hashPace();
    return 0;
}

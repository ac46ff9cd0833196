#include "ServerHarness.h"
#include "core/Defaults.h"
#include "core/SecureStore.h"
#include "core/TestClock.h"
#include "net/Realtime.h"
#include "net/ServerConfig.h"
#include "net/SessionToken.h"
#include "realtime/RealtimeHub.h"

#include <QTest>

#include <memory>
#include <numeric>
#include <vector>

using namespace velmorra;
using namespace velmorra::server;

namespace {

// The windows of one account on one machine: their own sockets, one session
// token, one virtual clock; each counts the greetings it got.
struct Windows {
    Defaults defaults;
    MemorySecureStore secrets;
    SessionToken token{secrets};
    TestClock clock;
    std::vector<std::unique_ptr<Realtime>> open;
    QList<int> hellos;

    Windows(const QUrl &base, const QString &sessionToken)
    {
        defaults.setValue(ServerConfig::overrideKey, base.toString());
        token.save(sessionToken);
    }

    // Opens one more window and waits for its greeting.
    bool openOne()
    {
        const auto index = open.size();
        open.push_back(std::make_unique<Realtime>(defaults, token, clock));
        hellos.append(0);
        open.back()->setOnConnect([this, index] { ++hellos[index]; });
        open.back()->connect();
        return QTest::qWaitFor([&] { return hellos[index] == 1; });
    }

    int greetings() const { return std::accumulate(hellos.cbegin(), hellos.cend(), 0); }

    // Lets `seconds` of virtual time pass one second at a time; a window that
    // opens a socket on the way is waited for until it is greeted or closed,
    // and one that pings a quiet socket until it hears back.
    bool live(int seconds)
    {
        for (int s = 0; s < seconds; ++s) {
            QList<bool> had;
            for (const auto &window : open)
                had << window->hasSocket();
            const auto before = hellos;
            clock.advance(1000);
            for (size_t i = 0; i < open.size(); ++i) {
                if (!had[i] && open[i]->hasSocket()
                    && !QTest::qWaitFor([&] { return hellos[i] > before[i] || !open[i]->hasSocket(); }))
                    return false;
                if (!QTest::qWaitFor([&] { return !open[i]->awaitsAnswer(); }))
                    return false;
            }
        }
        return true;
    }
};

} // namespace

class ReplacedWindowTests : public QObject {
    Q_OBJECT
private slots:
    // One window more than the server keeps for an account: the newest takes
    // the oldest's place, and the oldest waits for its person instead of
    // taking another's place in turn. When its person comes back, it takes
    // the next oldest's place, which waits in its turn.
    void windowsOfOneAccountSettleOnceTheLastIsOpen()
    {
        ServerHarness h;
        QVERIFY(h.started());
        Windows windows(h.baseUrl(), h.signUp("Ana", "ana@example.com"));
        const int count = RealtimeHub::MaxSocketsPerAccount + 1;
        for (int i = 0; i < count; ++i)
            QVERIFY2(windows.openOne(), qPrintable(QStringLiteral("window %1 was not greeted").arg(i + 1)));
        QTRY_VERIFY(!windows.open[0]->hasSocket());

        QVERIFY(windows.live(600));
        QCOMPARE(windows.greetings(), count);
        QVERIFY(windows.open[0]->isReplaced());
        for (int i = 1; i < count; ++i)
            QVERIFY(windows.open[i]->hasSocket() && !windows.open[i]->isReplaced());

        windows.open[0]->connect();
        QTRY_COMPARE(windows.hellos[0], 2);
        QTRY_VERIFY(windows.open[1]->isReplaced());
        QVERIFY(windows.live(600));
        QCOMPARE(windows.greetings(), count + 1);
        QVERIFY(!windows.open[1]->hasSocket());
        QCOMPARE(windows.hellos[1], 1);
    }
};

QObject *makeReplacedWindowTests()
{
    return new ReplacedWindowTests;
}

#include "tst_replacedwindows.moc"

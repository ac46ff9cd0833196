#include "UnoRefereeRig.h"

#include "RecordingHapticsDriver.h"
#include "core/Defaults.h"
#include "core/Haptics.h"
#include "uno/UnoEngine.h"

#include <QTest>

#include <memory>

using namespace velmorra;
using namespace velmorra::unotest;

namespace {

// The app's card engine of one person, fed every frame sent to them.
struct Client {
    Client(const QStringList &names, const QStringList &rules, Clock &clock)
        : engine(names, 3, 10, QStringLiteral("m-1"), rules, clock, haptics, &random)
    {
    }

    // The engine takes every snapshot: it drops none.
    bool take(const QJsonObject &event)
    {
        engine.apply(QJsonDocument(QJsonObject{{QStringLiteral("event"), event}}).toJson());
        if (event.value(QStringLiteral("kind")).toString() == u"state"
            && engine.lastSeq() != event.value(QStringLiteral("seq")).toInteger()) {
            qWarning("the engine dropped snapshot %lld", event.value(QStringLiteral("seq")).toInteger());
            return false;
        }
        return true;
    }

    Defaults defaults;
    RecordingHapticsDriver driver;
    Haptics haptics{defaults, driver};
    QRandomGenerator random{1};
    UnoEngine engine;
};

} // namespace

// Whole matches from fixed seeds, every special move on, people trying
// random legal and illegal moves; every snapshot is checked as it arrives,
// and the app's engine of each person takes every one.
class UnoRandomPlayTests : public QObject {
    Q_OBJECT
private slots:
    void seededMatchesEnd_data()
    {
        QTest::addColumn<quint32>("seed");
        QTest::addColumn<QStringList>("rules");

        const QStringList all{QStringLiteral("stack"), QStringLiteral("bluff"), QStringLiteral("heist"),
                              QStringLiteral("heist#0"), QStringLiteral("breath")};
        for (const quint32 seed : {1u, 2u, 3u, 5u, 8u, 13u})
            QTest::addRow("all rules, seed %u", seed) << seed << all;
        for (const quint32 seed : {55u, 89u})
            QTest::addRow("classic, seed %u", seed) << seed << QStringList();
    }
    void seededMatchesEnd()
    {
        QFETCH(quint32, seed);
        QFETCH(QStringList, rules);

        Rig rig(twoHumansTwoBots(), 3, 10, rules, seed);
        rig.referee.start();
        Players players(rig, seed, true);
        Client anaApp({"Toi", "Bob", "Robotine", "Robert"}, rules, rig.clock);
        Client bobApp({"Ana", "Toi", "Robotine", "Robert"}, rules, rig.clock);
        players.onFrame = [&](const QString &userId, const QJsonObject &event) {
            return (userId == ana ? anaApp : bobApp).take(event);
        };
        QVERIFY(players.playToTheEnd());
        // The engines end where the server did, once their queues drained.
        rig.clock.advance(60000);
        for (auto *app : {&anaApp, &bobApp}) {
            const auto last = rig.last(app == &anaApp ? ana : bob);
            QCOMPARE(app->engine.phase(), UnoEngine::matchOver);
            QCOMPARE(app->engine.seats().at(0).hand.size(), last.hand.size());
            QCOMPARE(app->engine.serverXP().value_or(-1), int(last.xp.value_or(-2)));
        }
        QCOMPARE(rig.credited.size(), 1);
        const auto last = rig.last(ana);
        QVERIFY(last.ranking);
        QCOMPARE(last.ranking->size(), 4);
        // What is credited is what the table showed, best first.
        const auto standings = rig.credited.first();
        for (qsizetype i = 0; i < standings.size(); ++i) {
            QCOMPARE(standings.at(i).userId, last.ranking->at(i));
            const auto seat = std::find_if(last.seats.cbegin(), last.seats.cend(),
                                           [&](const UnoWireSeat &s) { return s.userId == standings.at(i).userId; });
            QCOMPARE(qint64(standings.at(i).score), seat->score);
            if (i > 0)
                QVERIFY(standings.at(i).score <= standings.at(i - 1).score);
        }
    }
};

QObject *makeUnoRandomPlayTests()
{
    return new UnoRandomPlayTests;
}

#include "tst_unorandomplay.moc"

/*
 * Drives a player card wired to a store harness, a recording haptics driver and a clock that the
 * tests move by hand. Some tests read the lines the card derives from its target; others trigger
 * an action and look at what reaches the store, the server or the driver. Delayed actions are
 * checked one tick before they are due and again on time, after the card has been destroyed,
 * because they must outlive it.
 */
#include "AwaitTask.h"
#include "RecordingHapticsDriver.h"
#include "TestSuites.h"
#include "core/Haptics.h"
#include "friends/PlayerCard.h"
#include "tst_gamesstore.h"

#include <QJsonArray>
#include <QTest>

using namespace velmorra;

namespace {

// Friendship and status are separate arguments, so a target can carry a status without being a
// friend. The accent and the level feed the handle line.
ProfileTarget target(std::optional<FriendStatus> status = std::nullopt, int mutual = 0, bool isFriend = false)
{
    ProfileTarget t;
    t.id = QStringLiteral("u1");
    t.name = QStringLiteral("Zoé_42");
    t.isFriend = isFriend;
    t.status = status;
    t.mutual = mutual;
    t.level = 4;
    return t;
}

} // namespace

class TestPlayerCard : public QObject {
    Q_OBJECT

    struct Card {
        // The order of these members matters: haptics is built from the harness and the driver,
        // and destruction runs backwards, so the card goes before what it points to.
        StoreHarness h;
        RecordingHapticsDriver driver;
        Haptics haptics{h.defaults, driver};
        // Held by pointer so that a test can destroy the card early while the harness and its
        // clock live on.
        std::unique_ptr<PlayerCard> card = std::make_unique<PlayerCard>();
        explicit Card(const ProfileTarget &t = target())
        {
            card->setClock(&h.clock);
            card->setHaptics(&haptics);
            card->setStore(h.store.get());
            card->setTarget(t);
        }
    };

private slots:
    void lines_data()
    {
        QTest::addColumn<std::optional<FriendStatus>>("status");
        QTest::addColumn<int>("mutual");
        QTest::addColumn<QString>("statusText");
        QTest::addColumn<QString>("mutualText");
        QTest::addColumn<bool>("online");
        using S = std::optional<FriendStatus>;
        QTest::newRow("stranger") << S() << 0 << "" << "" << false;
        QTest::newRow("one in common") << S() << 1 << "" << "1 ami en commun" << false;
        QTest::newRow("two in common") << S() << 2 << "" << "2 amis en commun" << false;
        // With a status to show, the mutual line stays empty even with three friends in common.
        QTest::newRow("status wins over mutual") << S(FriendStatus::online()) << 3 << "En ligne" << "" << true;
        QTest::newRow("playing") << S(FriendStatus::playing("Uno Rush")) << 0 << "Joue à Uno Rush" << "" << true;
        // The text "hors ligne" only repeats the state, so nothing is appended; another one, such
        // as "hier" below, follows the dot.
        QTest::newRow("never seen") << S(FriendStatus::offline("hors ligne")) << 0 << "Hors ligne" << "" << false;
        QTest::newRow("seen") << S(FriendStatus::offline("hier")) << 0 << "Hors ligne · hier" << "" << false;
    }
    void lines()
    {
        QFETCH(std::optional<FriendStatus>, status);
        QFETCH(int, mutual);
        QFETCH(QString, statusText);
        QFETCH(QString, mutualText);
        QFETCH(bool, online);
        Card c(target(status, mutual));
        QCOMPARE(c.card->statusText(), statusText);
        QCOMPARE(c.card->mutualText(), mutualText);
        QCOMPARE(c.card->showsOnline(), online);
        // The handle is lower-cased and loses its accent: "Zoé_42" becomes "@zoe_42". It is the
        // same for every row.
        QCOMPARE(c.card->handleLine(), QStringLiteral("@zoe_42 · Niveau 4"));
    }

    void refreshMakesAFriendAndKeepsTheShownStatus()
    {
        Card c(target(FriendStatus::online()));
        // The reply makes u1 a friend but carries no status, so the status already shown has to
        // survive the refresh.
        c.h.reply("GET users/u1", QJsonObject{{"id", "u1"}, {"name", "Zoé_42"}, {"level", 9}, {"games", 3},
                                              {"wins", 2}, {"isFriend", true}, {"mutual", 1}});
        c.card->refresh();
        QTRY_VERIFY(c.card->isFriend());
        QCOMPARE(c.card->target().level, 9);
        QCOMPARE(c.card->statusText(), QStringLiteral("En ligne"));
        // 2 wins out of 3 games is 66.67 %, cut down to 66 and not rounded up.
        QCOMPARE(c.card->rateText(), QStringLiteral("66 %"));
    }

    void failedRefreshKeepsThePresentersValue()
    {
        Card c;
        c.h.reply("GET users/u1", QJsonObject{{"error", "x"}, {"message", "Non."}}, 500);
        c.card->refresh();
        QTRY_COMPARE(c.h.server.requests.size(), 1);
        // The request has arrived, but its failure changes nothing to wait for, so this leaves
        // time for the reply to be handled.
        QTest::qWait(30);
        QCOMPARE(c.card->target(), target());
    }

    void messageLandsAfterTheCardHasGone()
    {
        Card c(target(FriendStatus::online(), 0, true));
        c.card->message();
        // The card goes before the 400 ms are up; the pending step must finish without it.
        c.card.reset();
        c.h.clock.advance(399);
        QVERIFY(c.h.store->messagesPath().isEmpty());
        QCOMPARE(c.h.store->tab(), GamesTab::play);
        c.h.clock.advance(1);
        QCOMPARE(c.h.store->messagesPath(), QStringList{"u1"});
        QCOMPARE(c.h.store->tab(), GamesTab::messages);
    }

    void playTogetherMarksOnceAndOpensTheRoomSheetLater()
    {
        Card c(target(FriendStatus::online(), 0, true));
        // The friend has to be in the store first, since the checks below dereference what the
        // lookup by id returns.
        c.h.reply("GET social", wire::social({{"friends", QJsonArray{wire::friendDto("u1", "Zoé_42")}}}));
        awaitTask(c.h.store->refreshSocial());
        c.card->playTogether();
        QVERIFY(c.h.store->friendWithId("u1")->isInvited);
        // A second tap does not undo the invitation, unlike the request button, yet it is felt
        // again.
        c.card->playTogether();
        QVERIFY(c.h.store->friendWithId("u1")->isInvited);
        QCOMPARE(c.driver.feedbacks, (QList<Feedback>{Feedback::impactMedium, Feedback::impactMedium}));
        c.card.reset();
        // The sheet opens at 450 ms: nothing at 449, there one tick later.
        c.h.clock.advance(449);
        QVERIFY(!c.h.store->sheet());
        c.h.clock.advance(1);
        QVERIFY(c.h.store->sheet());
        QCOMPARE(c.h.store->sheet()->kind, GamesSheet::Kind::createRoom);
    }

    void requestButtonToggles()
    {
        Card c;
        c.card->toggleRequest();
        QVERIFY(c.card->sent());
        c.card->toggleRequest();
        QVERIFY(!c.card->sent());
        // Sending and taking back give the same feedback.
        QCOMPARE(c.driver.feedbacks, (QList<Feedback>{Feedback::notificationSuccess, Feedback::notificationSuccess}));
    }
};

static SuiteRegistration<TestPlayerCard> registration;
#include "tst_friendcard.moc"

#include "RecordingHapticsDriver.h"
#include "ServerHarness.h"
#include "core/Defaults.h"
#include "core/Haptics.h"
#include "core/SecureStore.h"
#include "core/TestClock.h"
#include "games/GamesStore.h"
#include "intru/IntruEngine.h"
#include "net/Api.h"
#include "net/Realtime.h"
#include "net/ServerConfig.h"
#include "net/SessionToken.h"
#include "quiz/QuizBank.h"
#include "quiz/QuizDraw.h"
#include "quiz/QuizEngine.h"
#include "realtime/RealtimeHub.h"
#include "referees/QuizReferee.h"
#include "uno/UnoEngine.h"
#include "wire/Account.h"

#include <QRandomGenerator>
#include <QTest>

#include <functional>
#include <memory>

using namespace velmorra;
using velmorra::server::QuizReferee;

namespace {

// One app: its games store signed in with its own socket, and the quiz
// engine of the match it is shown, fed by the store as the quiz screen does.
struct App {
    Defaults defaults;
    MemorySecureStore secrets;
    TestClock clock;
    SessionToken token;
    Api api;
    Realtime realtime;
    GamesStore store;
    RecordingHapticsDriver driver;
    Haptics haptics{defaults, driver};
    QRandomGenerator random{3};
    QStringList recent;
    QuizDraw draw{QuizBank::shipped(), recent, random};
    std::unique_ptr<QuizEngine> engine;
    std::unique_ptr<UnoEngine> cards;
    qint64 movedAt = 0; // the last snapshot the card player moved on
    std::unique_ptr<IntruEngine> intru;
    QList<QList<qint64>> reveals; // every seat's score at each reveal

    App(ServerHarness &server, const QString &sessionToken, const Account &account)
        : token(secrets), api(defaults), realtime(defaults, token, clock),
          store(api, token, defaults, clock, GamesServices::of(&realtime, nullptr, nullptr))
    {
        defaults.setValue(ServerConfig::overrideKey, server.baseUrl().toString());
        clock.setCurrentDateTime(server.clock().currentDateTime());
        token.save(sessionToken);
        store.load(account);
    }

    // Whether the store presents a match: the presentation waits a moment
    // on the app's clock.
    bool presented()
    {
        clock.advance(GamesStore::presentDelayMs);
        const auto &session = store.session();
        return session && std::holds_alternative<MatchConfig>(session->payload);
    }

    // The presented online match, played by a quiz engine.
    bool play()
    {
        const auto config = std::get<MatchConfig>(store.session()->payload);
        if (!config.isOnline || !config.matchID)
            return false;
        engine = std::make_unique<QuizEngine>(config, clock, haptics, draw, random);
        engine->setSend([this](const QJsonObject &frame) { return realtime.send(frame); });
        auto *quiz = engine.get();
        store.addMatchListener(*config.matchID,
                               [quiz, this](const QByteArray &frame) { quiz->apply(frame, store.myID()); });
        QObject::connect(quiz, &QuizEngine::phaseChanged, quiz, [this, quiz] {
            if (quiz->phase() != QuizEngine::Phase::revealed)
                return;
            QList<qint64> scores;
            for (const auto &player : quiz->players())
                scores.append(player.score);
            reveals.append(scores);
        });
        return true;
    }

    // The presented online match, played by a card engine fed as the card
    // table feeds it.
    bool playCards()
    {
        const auto config = std::get<MatchConfig>(store.session()->payload);
        if (!config.isOnline || !config.matchID)
            return false;
        cards = std::make_unique<UnoEngine>(config, clock, haptics, &random);
        cards->send = [this](const QJsonObject &frame) { return realtime.send(frame); };
        auto *engine = cards.get();
        store.addMatchListener(*config.matchID, [engine](const QByteArray &frame) { engine->apply(frame); });
        engine->start();
        return true;
    }

    // One move on the player's turn, once per snapshot shown, as a person
    // would tap it: a colour, the call, a card that fits, else the pile.
    void moveCards()
    {
        auto &e = *cards;
        if (!e.isMyTurn() || e.lastSeq() == movedAt)
            return;
        movedAt = e.lastSeq();
        if (e.phase() == UnoEngine::choosingColor) {
            e.chooseColor(0);
            return;
        }
        if (e.canCall())
            e.callLast();
        for (const auto &card : e.seats().at(0).hand) {
            if (e.canPlayNow(card)) {
                e.playMine(card);
                return;
            }
        }
        if (e.drawnCard())
            e.keepDrawn();
        else
            e.drawForMe();
    }

    // The presented online match, played by an impostor engine.
    bool playIntru()
    {
        const auto config = std::get<MatchConfig>(store.session()->payload);
        if (!config.isOnline || !config.matchID)
            return false;
        intru = std::make_unique<IntruEngine>(config, haptics, clock);
        intru->send = [this](const QJsonObject &frame) { return realtime.send(frame); };
        auto *engine = intru.get();
        store.addMatchListener(*config.matchID, [engine](const QByteArray &frame) { engine->apply(frame); });
        return true;
    }

    // What a person at this table does when the screen asks for it.
    void actIntru()
    {
        if (intru->isMyTurn()) {
            for (const auto clue : {"Soleil", "Vacances", "Bleu", "Ensemble", "Souvenir"}) {
                if (!intru->submitClue(QString::fromUtf8(clue)))
                    break;
            }
        } else if (intru->phase() == IntruEngine::Phase::vote && !intru->myVote()) {
            for (int seat = 0; seat < intru->seats().size(); ++seat) {
                if (intru->canVote(seat)) {
                    intru->vote(seat);
                    break;
                }
            }
        } else if (intru->isGuessing()) {
            intru->submitGuess(QStringLiteral("Baleine"));
        }
    }
};

struct SignedUp {
    QString token;
    Account account;
};

SignedUp signUp(ServerHarness &h, const QString &pseudo)
{
    SignedUp out;
    out.token = h.signUp(pseudo, pseudo.toLower() + QStringLiteral("@example.com"));
    out.account.id = h.get("me", out.token).json().value("account").toObject().value("id").toString();
    out.account.pseudo = pseudo;
    return out;
}

} // namespace

class EnginesAgainstServerTests : public QObject {
    Q_OBJECT
private slots:
    // Two apps queue for a quiz of three: the server fills the third seat
    // with a bot and referees; both engines play it to the end together and
    // each profile then holds the match.
    void twoQuizEnginesPlayAMatchTogether()
    {
        ServerHarness h;
        QVERIFY(h.started());
        const auto anaAccount = signUp(h, "Ana");
        const auto bobAccount = signUp(h, "Bob");
        App ana(h, anaAccount.token, anaAccount.account);
        App bob(h, bobAccount.token, bobAccount.account);
        QTRY_VERIFY(h.server().realtime().isOnline(anaAccount.account.id.toLongLong()));
        QTRY_VERIFY(h.server().realtime().isOnline(bobAccount.account.id.toLongLong()));

        const auto quiz = GameMode::named(QStringLiteral("quizrush"));
        QCOMPARE(h.post("matchmaking", {{"gameId", quiz.id}, {"players", 3}}, anaAccount.token).status, 200);
        QCOMPARE(h.post("matchmaking", {{"gameId", quiz.id}, {"players", 3}}, bobAccount.token).status, 200);
        h.clock().advance(5000); // the queue's fill delay: a bot takes the third seat
        QTRY_VERIFY(ana.presented());
        QTRY_VERIFY(bob.presented());
        QVERIFY(ana.play());
        QVERIFY(bob.play());
        QCOMPARE(ana.engine->players().size(), 3);

        // The server's time runs in small steps, each followed by a moment
        // for its frames to reach the apps, until `done`.
        const auto runUntil = [&h](const std::function<bool()> &done) {
            for (int step = 0; step < 500 && !done(); ++step) {
                h.clock().advance(200);
                QTest::qWait(10);
            }
            return done();
        };
        for (qint64 index = 0; index < ana.engine->roundsPerMatch(); ++index) {
            const auto asked = [index](const QuizEngine &engine) {
                return engine.question() && engine.index() == index && engine.phase() == QuizEngine::Phase::asking;
            };
            QVERIFY(runUntil([&] { return asked(*ana.engine) && asked(*bob.engine); }));
            QCOMPARE(ana.engine->question()->answer, -1);
            ana.engine->answer(int(index % 2));
            bob.engine->answer(int((index + 1) % 2));
            // Each answer reaches the server and comes back to the other app.
            QTRY_VERIFY(ana.engine->players().at(1).answered);
            QTRY_VERIFY(bob.engine->players().at(0).answered);
            QVERIFY(runUntil([&] { return ana.reveals.size() == index + 1 && bob.reveals.size() == index + 1; }));
        }
        QVERIFY(runUntil([&] {
            return ana.engine->phase() == QuizEngine::Phase::finished && bob.engine->phase() == QuizEngine::Phase::finished;
        }));
        QVERIFY(ana.engine->serverXP().has_value());
        QVERIFY(bob.engine->serverXP().has_value());

        QCOMPARE(ana.engine->index() + 1, ana.engine->roundsPerMatch());
        // Both apps saw the same scores at every reveal, for every seat.
        QCOMPARE(ana.reveals, bob.reveals);
        ana.store.syncProgress();
        QTRY_COMPARE(ana.store.progress().played, 1);
        QCOMPARE(ana.store.progress().xp, *ana.engine->serverXP());
        QCOMPARE(ana.store.progress().history.first().gameID, quiz.id);
        QCOMPARE(ana.store.progress().history.first().rank, ana.engine->yourRank());
        QCOMPARE(ana.store.progress().history.first().players, 3);
        bob.store.syncProgress();
        QTRY_COMPARE(bob.store.progress().played, 1);
        QCOMPARE(bob.store.progress().xp, *bob.engine->serverXP());
        QCOMPARE(bob.store.progress().history.first().score, int(bob.engine->you()->score));
    }

    // Two apps and a bot play a card match refereed by the server: every
    // snapshot reaches the engines, which play it to the end together, and
    // each profile then holds the match with the XP the engine was told.
    void twoCardEnginesPlayAMatchTogether()
    {
        ServerHarness h;
        QVERIFY(h.started());
        const auto anaAccount = signUp(h, "Ana");
        const auto bobAccount = signUp(h, "Bob");
        App ana(h, anaAccount.token, anaAccount.account);
        App bob(h, bobAccount.token, bobAccount.account);
        QTRY_VERIFY(h.server().realtime().isOnline(anaAccount.account.id.toLongLong()));
        QTRY_VERIFY(h.server().realtime().isOnline(bobAccount.account.id.toLongLong()));

        const auto cards = GameMode::named(QStringLiteral("unorush"));
        QCOMPARE(h.post("matchmaking", {{"gameId", cards.id}, {"players", 3}}, anaAccount.token).status, 200);
        QCOMPARE(h.post("matchmaking", {{"gameId", cards.id}, {"players", 3}}, bobAccount.token).status, 200);
        h.clock().advance(5000); // the queue's fill delay: a bot takes the third seat
        QTRY_VERIFY(ana.presented());
        QTRY_VERIFY(bob.presented());
        QVERIFY(ana.playCards());
        QVERIFY(bob.playCards());
        QCOMPARE(ana.cards->seats().size(), 3);

        const auto over = [](const App &app) { return app.cards->phase() == UnoEngine::matchOver; };
        for (int step = 0; step < 3000 && !(over(ana) && over(bob)); ++step) {
            ana.moveCards();
            bob.moveCards();
            h.clock().advance(200);
            ana.clock.advance(200);
            bob.clock.advance(200);
            QTest::qWait(5);
        }
        QVERIFY(over(ana));
        QVERIFY(over(bob));
        QVERIFY(ana.cards->roundWinner().has_value());
        QCOMPARE(ana.cards->serverRanking()->size(), 3);
        QVERIFY(ana.cards->serverXP().has_value());
        QVERIFY(bob.cards->serverXP().has_value());
        // Both tables ended on the same scores, seat for seat.
        const auto scoreOf = [](const App &app, const QString &name) {
            for (const auto &seat : app.cards->seats()) {
                if (seat.id == name)
                    return seat.score;
            }
            return -1;
        };
        QCOMPARE(scoreOf(ana, "Toi"), scoreOf(bob, "Ana"));
        QCOMPARE(scoreOf(ana, "Bob"), scoreOf(bob, "Toi"));

        ana.store.syncProgress();
        QTRY_COMPARE(ana.store.progress().played, 1);
        QCOMPARE(ana.store.progress().xp, *ana.cards->serverXP());
        QCOMPARE(ana.store.progress().history.first().gameID, cards.id);
        QCOMPARE(ana.store.progress().history.first().rank, ana.cards->myRank());
        QCOMPARE(ana.store.progress().history.first().players, 3);
        bob.store.syncProgress();
        QTRY_COMPARE(bob.store.progress().played, 1);
        QCOMPARE(bob.store.progress().xp, *bob.cards->serverXP());
    }

    // Three apps queue for an impostor match of four: the server fills the
    // fourth seat with a bot and referees; each app sees only its own word
    // until the end, and each profile then holds the match.
    void threeImpostorEnginesPlayAMatchTogether()
    {
        ServerHarness h;
        QVERIFY(h.started());
        const QList<SignedUp> accounts{signUp(h, "Ana"), signUp(h, "Bob"), signUp(h, "Cleo")};
        std::vector<std::unique_ptr<App>> apps;
        for (const auto &account : accounts) {
            apps.push_back(std::make_unique<App>(h, account.token, account.account));
            QTRY_VERIFY(h.server().realtime().isOnline(account.account.id.toLongLong()));
        }
        const auto game = GameMode::named(QStringLiteral("intrurush"));
        for (const auto &account : accounts)
            QCOMPARE(h.post("matchmaking", {{"gameId", game.id}, {"players", 4}}, account.token).status, 200);
        h.clock().advance(5000); // the queue's fill delay: a bot takes the fourth seat
        for (auto &app : apps) {
            QTRY_VERIFY(app->presented());
            QVERIFY(app->playIntru());
        }
        QCOMPARE(apps.front()->intru->seats().size(), 4);

        const auto allOver = [&apps] {
            return std::all_of(apps.cbegin(), apps.cend(), [](const std::unique_ptr<App> &app) {
                return app->intru->phase() == IntruEngine::Phase::matchOver && app->intru->serverXP();
            });
        };
        QSet<QString> wordsSeen;
        for (int step = 0; step < 3000 && !allOver(); ++step) {
            h.clock().advance(200);
            QTest::qWait(5);
            for (auto &app : apps) {
                app->actIntru();
                // Before the end, no seat shows another seat's word.
                if (app->intru->phase() != IntruEngine::Phase::roundOver
                    && app->intru->phase() != IntruEngine::Phase::matchOver) {
                    for (const auto &seat : app->intru->seats())
                        QVERIFY(!seat.word || seat.isMe);
                }
                if (app->intru->word())
                    wordsSeen.insert(*app->intru->word());
            }
        }
        QVERIFY(allOver());
        QVERIFY(!wordsSeen.isEmpty());
        const auto ranking = *apps.front()->intru->ranking();
        QCOMPARE(ranking.size(), 4);
        for (std::size_t i = 0; i < apps.size(); ++i) {
            auto &app = *apps[i];
            QCOMPARE(*app.intru->ranking(), ranking);
            app.store.syncProgress();
            QTRY_COMPARE(app.store.progress().played, 1);
            QCOMPARE(app.store.progress().xp, *app.intru->serverXP());
            QCOMPARE(app.store.progress().history.first().gameID, game.id);
            QCOMPARE(app.store.progress().history.first().rank, int(ranking.indexOf(accounts[i].account.id)) + 1);
            QCOMPARE(app.store.progress().history.first().players, 4);
        }
    }
};

QTEST_GUILESS_MAIN(EnginesAgainstServerTests)
#include "tst_enginesagainstserver.moc"

/*
 * Drives the room, launch and matchmaking view models under Qt Test and checks the values they
 * show, the requests they send and the feedback they give. The objects get either a plain room or
 * match built by the helpers below, or a StoreHarness store that takes scripted replies and pushed
 * frames and records requests. Time moves by hand on a test clock, so delays are checked to the
 * millisecond, while network effects are awaited with the QTRY macros. A scripted reply or a hold
 * has to be in place before the action that triggers the request. State that must change before
 * the server answers is compared directly after the call, before the event loop runs again.
 */
#include "AwaitTask.h"
#include "RecordingClipboard.h"
#include "RecordingHapticsDriver.h"
#include "core/Haptics.h"
#include "core/SettingKey.h"
#include "hub/Clipboard.h"
#include "hub/CodeKeypad.h"
#include "hub/CreateRoomForm.h"
#include "hub/EngineChoice.h"
#include "hub/LaunchCountdown.h"
#include "hub/PublicRoomsFilter.h"
#include "hub/QuickMatch.h"
#include "hub/RoomLobby.h"
#include "games/IntruCatalog.h"
#include "hub/RoomSettingsRows.h"
#include "tst_gamesstore.h"
#include "wire/WireRoom.h"

#include <QJsonArray>
#include <QTest>

using namespace velmorra;

namespace {

// A typed null for tests that count no feedback. It also makes them show that the models run
// without a haptics object.
Haptics *const noHaptics = nullptr;

// A turn that waits for the test to run `whenTurned`, as the veil would.
struct FakeOrientation {
    bool turned = false;
    int portraitLocks = 0;
    // Empty until a launch asks for the turn. Calling an empty std::function throws, so the tests
    // check `turned` before they run it.
    std::function<void()> pendingSwap;

    // Both callbacks capture this object by pointer, so a FakeOrientation has to outlive the
    // launch it is given to. The tests declare it before the launch for that reason.
    LaunchOrientation orientation()
    {
        // The co_return makes this lambda a coroutine, as the Task return type needs. Nothing is
        // awaited, so the body has run to its end when the call returns and `turned` can be read
        // at once.
        return {[this](bool, std::function<void()> whenTurned) -> QCoro::Task<> {
                    turned = true;
                    // Stored instead of called, which leaves the launch between the request to
                    // turn and the finished turn for as long as a test wants.
                    pendingSwap = std::move(whenTurned);
                    co_return;
                },
                [this] { ++portraitLocks; }};
    }
};

// Without a userId the lower-case name serves, so "Bob" gets the user id "bob". The display name
// goes into `id`, which is where the lobby tests put "Toi" to mark the local player.
RoomPlayer seat(const QString &name, bool host = false, bool ready = false, const QString &userId = {})
{
    RoomPlayer p;
    p.id = name;
    p.userID = userId.isEmpty() ? name.toLower() : userId;
    p.isHost = host;
    p.isReady = ready;
    return p;
}

// Builds a room without a store or server. The host's name is derived from the players, so a seat
// has to be renamed before this call, not after it.
GameRoom room(const QString &gameId, const QList<RoomPlayer> &players, int maxPlayers = 4, bool isPublic = false)
{
    GameRoom r;
    r.code = QStringLiteral("4821");
    r.game = GameMode::named(gameId);
    r.maxPlayers = maxPlayers;
    r.isPublic = isPublic;
    r.players = players;
    // With several hosts the last one names the room; with none hostName keeps its initial value.
    for (const auto &p : players) {
        if (p.isHost)
            r.hostName = p.id;
    }
    // The defaults belong to the game, so `game` has to be set first.
    r.settings = r.game.defaultSettings();
    return r;
}

// One waiting public room of `gameId`, as the server lists it.
QJsonObject publicRoom(const QString &code, const QString &gameId)
{
    // User ids and names derive from the code, so rooms never share a host: "1111" is hosted by
    // "u1111", shown as "Hôte 1111".
    QJsonObject r = wire::room(code, "u" + code, {wire::player("u" + code, "Hôte " + code, true)});
    r.insert("gameId", gameId);
    return r;
}

// Three open rooms: two of "chessrush", one of "quizrush".
QJsonObject threePublicRooms()
{
    // The two "chessrush" rooms are not neighbours, so a filtered list of 1111 and 3333 shows that
    // filtering skips the room between them and keeps the order.
    return {{"rooms", QJsonArray{publicRoom("1111", "chessrush"), publicRoom("2222", "quizrush"),
                                 publicRoom("3333", "chessrush")}}};
}

// The local player comes first and bots fill the rest: 3 players give "Toi", "Bot 1", "Bot 2". A
// count of 0 gives an empty list.
MatchConfig match(const QString &gameId, int players, bool online = false)
{
    MatchConfig c;
    c.game = GameMode::named(gameId);
    c.isOnline = online;
    for (int i = 0; i < players; ++i)
        c.players.append(i == 0 ? QStringLiteral("Toi") : QStringLiteral("Bot %1").arg(i));
    return c;
}

// Reads one role from a list of rows as text, so a whole column fits in one comparison. Booleans
// become "true" or "false", and a role missing from a row gives an empty string, just as an empty
// value does.
QStringList keysOf(const QVariantList &rows, const QString &role)
{
    QStringList out;
    for (const auto &row : rows)
        out.append(row.toMap().value(role).toString());
    return out;
}

// A store in a room without a request, so that the next one is the test's.
void placeInRoom(StoreHarness &h, const QJsonObject &roomJson)
{
    // Sets the room straight on the store. Tests that hold the next request or look at the last
    // one need this, because a join would be counted as well.
    h.store->setCurrentRoom(h.store->makeRoom(Wire::Room::fromJson(roomJson)));
}

// A store in a room, through the real join request.
void enterRoom(StoreHarness &h, const QJsonObject &roomJson)
{
    // The join reply is scripted before joinRoom asks for it, and awaiting the task means that the
    // room is in the store when this helper returns.
    h.signIn();
    h.reply("POST rooms/" + roomJson.value("code").toString() + "/join", QJsonObject{{"room", roomJson}});
    awaitTask(h.store->joinRoom(roomJson.value("code").toString()));
}

} // namespace

// Qt Test runs the private slots as tests, and a slot with a partner named `_data` runs once for
// each row of that partner. The class has no fields, so tests share nothing through it and each
// builds its own clock, store and models.
class TestRooms : public QObject {
    Q_OBJECT

    struct Feel {
        // Members are constructed in the order of their declaration, and `haptics` is built from
        // the two before it. Moving it above them would hand it objects that do not exist yet.
        Defaults defaults;
        RecordingHapticsDriver driver;
        Haptics haptics{defaults, driver};
        // Narrowed from the container's size type, so that tests compare it with plain int
        // numbers.
        int count(Feedback kind) const { return int(driver.feedbacks.count(kind)); }
    };

private slots:
    void engineChoice_data()
    {
        // Values streamed into a row have to follow the order of the addColumn calls, and QFETCH
        // finds a column by its exact name and type. A string literal in a row is stored as a
        // QString, so the column is declared as one.
        QTest::addColumn<QString>("gameId");
        QTest::addColumn<bool>("online");
        QTest::addColumn<QString>("screen");
        QTest::addColumn<bool>("turns");
        QTest::newRow("quiz") << "quizrush" << false << "quiz" << false;
        QTest::newRow("card game offline") << "unorush" << false << "cardTable" << true;
        QTest::newRow("card game online") << "unorush" << true << "cardTable" << true;
        QTest::newRow("impostor online") << "intrurush" << true << "impostor" << false;
        // The impostor is the one game here whose screen depends on the mode: the same id gives
        // "impostor" online and "placeholder" offline, while the card game gives its table in
        // both.
        QTest::newRow("impostor offline") << "intrurush" << false << "placeholder" << false;
        QTest::newRow("engine-less game") << "chessrush" << true << "placeholder" << false;
        QTest::newRow("unknown id") << "nosuchgame" << false << "placeholder" << false;
    }
    void engineChoice()
    {
        QFETCH(QString, gameId);
        QFETCH(bool, online);
        QFETCH(QString, screen);
        QFETCH(bool, turns);
        // No table is passed here, so the rows check the built-in choice. The next test passes a
        // table of its own.
        const EngineChoice choice = engineFor(gameId, online);
        QCOMPARE(engineScreenName(choice.screen), screen);
        QCOMPARE(choice.turnsToLandscape, turns);
    }

    void engineTableLinesApplyByGameAndMode()
    {
        // The middle value restricts a line to online matches when true; when false the line
        // serves both modes. So the "unorush" line, marked false, still answers an online match,
        // whereas the "intrurush" line, marked true, does not answer an offline one.
        const EngineTable table{{"quizrush", false, {EngineScreen::quiz, false}},
                                {"unorush", false, {EngineScreen::cardTable, true}},
                                {"intrurush", true, {EngineScreen::impostor, false}}};
        QCOMPARE(engineFor("quizrush", false, table).screen, EngineScreen::quiz);
        // Compares the whole choice, so the turn to landscape is checked together with the screen.
        QCOMPARE(engineFor("unorush", true, table), (EngineChoice{EngineScreen::cardTable, true}));
        QCOMPARE(engineFor("intrurush", true, table).screen, EngineScreen::impostor);
        // A game with a line for the other mode ends at the same placeholder as a game with no
        // line at all.
        QCOMPARE(engineFor("intrurush", false, table).screen, EngineScreen::placeholder);
        QCOMPARE(engineFor("chessrush", true, table).screen, EngineScreen::placeholder);
    }

    void countdownTimeline_data()
    {
        QTest::addColumn<QVariant>("setting");
        QTest::addColumn<int>("impacts");
        QTest::addColumn<int>("successes");
        // An invalid QVariant stands for a setting that was never stored. It expects the same
        // numbers as an explicit true, so haptics count as on until they are switched off.
        QTest::newRow("haptics absent") << QVariant() << 3 << 1;
        QTest::newRow("haptics on") << QVariant(true) << 3 << 1;
        QTest::newRow("haptics off") << QVariant(false) << 0 << 0;
    }
    void countdownTimeline()
    {
        QFETCH(QVariant, setting);
        QFETCH(int, impacts);
        QFETCH(int, successes);
        Feel feel;
        // An invalid value must leave the store untouched. Its toBool() is false, so writing it
        // would turn the "absent" row into a copy of the "off" row.
        if (setting.isValid())
            feel.defaults.setValue(SettingKey::haptics, setting.toBool());
        TestClock clock;
        LaunchCountdown launch(&clock, &feel.haptics, {});
        launch.setConfig(match("chessrush", 2));
        launch.start();
        // These hold right after start(), before the clock moves: the first step of the launch
        // does not wait for a timer.
        QVERIFY(launch.pulse());
        QVERIFY(launch.globeShown());
        QCOMPARE(launch.count(), 3);
        // From the start the steps fall at 1550 ms (3 to 2), 2400 ms (2 to 1) and 3250 ms (1 to
        // 0), and play begins at 3950 ms. The first two steps and the start of play are checked
        // one millisecond early too, so a delay that is too short fails as surely as one that is
        // too long.
        clock.advance(1549);
        QCOMPARE(launch.count(), 3);
        clock.advance(1);
        QCOMPARE(launch.count(), 2);
        clock.advance(849);
        QCOMPARE(launch.count(), 2);
        clock.advance(1);
        QCOMPARE(launch.count(), 1);
        clock.advance(850);
        QCOMPARE(launch.count(), 0);
        clock.advance(699);
        QVERIFY(!launch.playing());
        clock.advance(1);
        QVERIFY(launch.playing());
        QCOMPARE(feel.count(Feedback::impactLight), impacts);
        QCOMPARE(feel.count(Feedback::notificationSuccess), successes);
        // The total rules out feedback of any other kind: 3 + 1 = 4 with haptics on, 0 with them
        // off.
        QCOMPARE(feel.driver.feedbacks.size(), impacts + successes);
        QCOMPARE(launch.screen(), QStringLiteral("placeholder"));
    }

    void countdownClosedEarlyChangesNothingMore()
    {
        Feel feel;
        TestClock clock;
        // Held by pointer so that the launch can be destroyed in mid-count, as happens when its
        // screen closes.
        auto launch = std::make_unique<LaunchCountdown>(&clock, &feel.haptics, LaunchOrientation{});
        launch->setConfig(match("quizrush", 3));
        launch->start();
        // At 2000 ms the count has passed 1550 but not 2400, so it stands at 2 and two impacts
        // have been felt. The 5000 ms after the reset run past the remaining steps and the start
        // of play, and the total must still be 2.
        clock.advance(2000);
        QCOMPARE(launch->count(), 2);
        launch.reset();
        clock.advance(5000);
        QCOMPARE(feel.driver.feedbacks.size(), 2);
    }

    void turnPathSwitchesInsideWhenTurnedOnly()
    {
        Feel feel;
        TestClock clock;
        FakeOrientation fake;
        // A table of its own keeps this test independent of the built-in one: it needs a game that
        // turns to landscape, whatever the app currently offers.
        const EngineTable table{{"unorush", false, {EngineScreen::cardTable, true}}};
        LaunchCountdown launch(&clock, &feel.haptics, fake.orientation(), table);
        launch.setConfig(match("unorush", 4));
        QVERIFY(launch.turnsToLandscape());
        launch.start();
        // 3950 ms is the moment when a launch without a turn would start to play. Here it asks for
        // the turn instead and goes on counting down as far as the player can see.
        clock.advance(3950);
        QVERIFY(fake.turned);
        QVERIFY(!launch.playing());
        // No timer may stand in for the callback. However long the turn takes, the game appears
        // only when the orientation side says that it is done.
        clock.advance(5000);
        QVERIFY(!launch.playing());
        fake.pendingSwap();
        QVERIFY(launch.playing());
        QCOMPARE(launch.screen(), QStringLiteral("cardTable"));
        // The launch is still alive when the turn ends, so the screen stays in landscape and
        // portrait is not locked.
        QCOMPARE(fake.portraitLocks, 0);
    }

    void launchGoneDuringTheTurnLocksPortraitAgain()
    {
        Feel feel;
        TestClock clock;
        FakeOrientation fake;
        const EngineTable table{{"unorush", false, {EngineScreen::cardTable, true}}};
        auto launch = std::make_unique<LaunchCountdown>(&clock, &feel.haptics, fake.orientation(), table);
        launch->setConfig(match("unorush", 4));
        launch->start();
        clock.advance(3950);
        QVERIFY(fake.turned);
        // The callback is now held by the fake alone and outlives the launch that made it. It must
        // notice that its launch is gone, touch nothing of it and undo the turn, or the screen
        // behind would be left in landscape.
        launch.reset();
        fake.pendingSwap();
        QCOMPARE(fake.portraitLocks, 1);
    }

    void countdownLayoutValues_data()
    {
        QTest::addColumn<QString>("gameId");
        QTest::addColumn<int>("players");
        QTest::addColumn<int>("titleSize");
        QTest::addColumn<int>("columns");
        QTest::addColumn<int>("placeholderSeats");
        // Seven players show the upper limits, 5 columns and 6 placeholder seats. With one or two
        // players both numbers equal the player count.
        QTest::newRow("seven players") << "quizrush" << 7 << 32 << 5 << 6;
        QTest::newRow("one player") << "quizrush" << 1 << 32 << 1 << 1;
        QTest::newRow("nine-character title") << "chessrush" << 2 << 26 << 2 << 2;
    }
    void countdownLayoutValues()
    {
        QFETCH(QString, gameId);
        QFETCH(int, players);
        QFETCH(int, titleSize);
        QFETCH(int, columns);
        QFETCH(int, placeholderSeats);
        TestClock clock;
        // The launch is never started: title size, columns and seats follow from the configuration
        // alone.
        LaunchCountdown launch(&clock, nullptr, {});
        launch.setConfig(match(gameId, players));
        // Works out the size from the real title, 26 above eight characters and 32 otherwise,
        // before comparing with the row. If a game is renamed across that limit, this line still
        // passes and the next one fails, which points to the row and not to the rule.
        QCOMPARE(launch.titleSize(), launch.config().game.title.size() > 8 ? 26 : 32);
        QCOMPARE(launch.titleSize(), titleSize);
        QCOMPARE(launch.columns(), columns);
        QCOMPARE(launch.placeholderPlayers().size(), placeholderSeats);
    }

    void lobbyStartAndStatus_data()
    {
        QTest::addColumn<QString>("gameId");
        // 0 keeps the game's own minimum; a positive number overrides it for the row.
        QTest::addColumn<int>("minPlayers");
        QTest::addColumn<QList<RoomPlayer>>("players");
        QTest::addColumn<bool>("isPublic");
        QTest::addColumn<bool>("canStart");
        QTest::addColumn<QString>("hostLine");
        QTest::addColumn<QString>("guestLine");
        const QString wait = QStringLiteral("En attente de joueurs…");
        const QString ready = QStringLiteral("Tout le monde est prêt. À toi de lancer.");
        // A minimum of 1 is not enough to start alone: the lobby still asks for a second player.
        QTest::newRow("one seat, minimum 1") << "chessrush" << 1 << QList<RoomPlayer>{seat("Ana", true)} << false << false
                                             << "Invite des amis ou partage le code pour commencer."
                                             << "En attente d'autres joueurs…";
        // With too few players a public room only says that it waits, to host and guest alike,
        // whereas a private one tells the host to invite friends or share the code.
        QTest::newRow("public, too few") << "chessrush" << 0 << QList<RoomPlayer>{seat("Ana", true)} << true << false << wait
                                         << wait;
        QTest::newRow("three of minimum 4") << "intrurush" << 0
                                            << QList<RoomPlayer>{seat("Ana", true), seat("Bob", false, true),
                                                                 seat("Cid", false, true)}
                                            << false << false << "Invite des amis ou partage le code pour commencer."
                                            << "En attente d'autres joueurs…";
        // The host's seat is not marked ready, yet the room can start. Readiness is asked of the
        // guests, since the host shows it by launching.
        QTest::newRow("host not ready") << "quizrush" << 0 << QList<RoomPlayer>{seat("Ana", true), seat("Bob", false, true)}
                                        << true << true << ready << "Tout le monde est prêt. Ana va lancer la partie.";
        QTest::newRow("one not ready") << "quizrush" << 0
                                       << QList<RoomPlayer>{seat("Ana", true), seat("Bob", false, true), seat("Cid")}
                                       << false << false << "1 joueur n'est pas encore prêt."
                                       << "1 joueur n'est pas encore prêt.";
        QTest::newRow("two not ready") << "quizrush" << 0 << QList<RoomPlayer>{seat("Ana", true), seat("Bob"), seat("Cid")}
                                       << false << false << "2 joueurs ne sont pas encore prêts."
                                       << "2 joueurs ne sont pas encore prêts.";
    }
    void lobbyStartAndStatus()
    {
        QFETCH(QString, gameId);
        QFETCH(int, minPlayers);
        QFETCH(QList<RoomPlayer>, players);
        QFETCH(bool, isPublic);
        QFETCH(bool, canStart);
        QFETCH(QString, hostLine);
        QFETCH(QString, guestLine);
        // Each pass works on its own copy of the seats, so the name "Toi" given to the host in the
        // first pass does not remain in the second.
        for (const bool host : {true, false}) {
            // The local player is "Toi": the host's seat, or the last
            // guest's (a lone host's guest has no seat).
            QList<RoomPlayer> seats = players;
            if (host)
                seats.first().id = QStringLiteral("Toi");
            else if (seats.size() > 1)
                seats.last().id = QStringLiteral("Toi");
            // Built after the renaming because room() copies the host's name. For the guest pass
            // it stays "Ana", which the line "Ana va lancer la partie." needs.
            GameRoom r = room(gameId, seats, 6, isPublic);
            if (minPlayers > 0)
                r.game.minPlayers = minPlayers;
            RoomLobby lobby(nullptr, nullptr, nullptr);
            lobby.setInitial(r);
            QCOMPARE(lobby.isHost(), host);
            // The same value is expected from host and guest: canStart() speaks of the room, not
            // of who may press the button.
            QCOMPARE(lobby.canStart(), canStart);
            QCOMPARE(lobby.statusLine(), host ? hostLine : guestLine);
        }
    }

    void lobbyVisibilityAndSeats()
    {
        StoreHarness h;
        // "u2" is both a friend and a player of this room, so the list of friends to invite has to
        // leave him out and keep "f1".
        h.reply("GET social", wire::social({{"friends", QJsonArray{wire::friendDto("f1", "Léa"),
                                                                  wire::friendDto("u2", "Bob")}}}));
        awaitTask(h.store->refreshSocial());
        // The server calls the local user "Moi", but the rows below show "p:Toi". The store
        // renames the local player by user id, so code that looks for "Toi" does not depend on the
        // account's name.
        QJsonObject r = wire::room("4821", "me", {wire::player("me", "Moi", true), wire::player("u2", "Bob")});
        enterRoom(h, r);
        RoomLobby lobby(&h.clock, nullptr, nullptr);
        lobby.setStore(h.store.get());
        QVERIFY(lobby.isHost());
        QCOMPARE(lobby.countText(), QStringLiteral("2/4"));
        QVERIFY(lobby.showsAddBot());
        QVERIFY(lobby.showsInvite());
        QCOMPARE(keysOf(lobby.inviteRows(), "friendId"), QStringList{"f1"});
        // Players come first, then one row for each free seat: 4 places less 2 players gives "e:0"
        // and "e:1". The prefixes keep the keys of players and free seats apart.
        QCOMPARE(keysOf(lobby.seatRows(), "key"), (QStringList{"p:Toi", "p:Bob", "e:0", "e:1"}));
        // The host can remove the guest, but neither themselves nor an empty seat.
        QCOMPARE(keysOf(lobby.seatRows(), "kickable"), (QStringList{"false", "true", "false", "false"}));
        QCOMPARE(lobby.shareText(), QStringLiteral("Rejoins mon salon VELMORRA · THE ONE · code 4821"));
        QCOMPARE(lobby.leaveMessage(), QStringLiteral("Tu es l'hôte : le salon sera fermé pour tout le monde."));

        // Over-full: every player, no free seat, nothing to add.
        r.insert("maxPlayers", 1);
        // The lobby follows the store, so a pushed room is visible without setting anything again.
        // Here 1 place less 2 players gives -1 free seats, which has to count as none.
        h.frame({{"type", "room"}, {"room", r}});
        QCOMPARE(lobby.countText(), QStringLiteral("2/1"));
        QCOMPARE(keysOf(lobby.seatRows(), "key"), (QStringList{"p:Toi", "p:Bob"}));
        QVERIFY(!lobby.showsAddBot());
        QVERIFY(!lobby.showsInvite());

        // A guest: no controls, and the code in the leave message.
        r.insert("hostId", "u2");
        // The room's hostId and the player's own host flag change together, so that the pushed
        // room does not contradict itself.
        r.insert("players", QJsonArray{wire::player("me", "Moi"), wire::player("u2", "Bob", true)});
        // Back to 4 places, so that there are free seats again. The hidden bot and invite controls
        // then come from the role and not from a full room.
        r.insert("maxPlayers", 4);
        h.frame({{"type", "room"}, {"room", r}});
        QVERIFY(!lobby.isHost());
        QVERIFY(!lobby.showsAddBot());
        QVERIFY(!lobby.showsInvite());
        QCOMPARE(keysOf(lobby.seatRows(), "kickable"), (QStringList{"false", "false", "false", "false"}));
        QCOMPARE(lobby.leaveMessage(), QStringLiteral("Tu pourras revenir avec le code 4821."));
    }

    void copyConfirmationEndsAfterTheFirstCopy()
    {
        Feel feel;
        TestClock clock;
        RecordingClipboard clipboard;
        RoomLobby lobby(&clock, &feel.haptics, &clipboard);
        lobby.setInitial(room("quizrush", {seat("Toi", true)}));
        lobby.copyCode();
        QVERIFY(lobby.copied());
        // The confirmation lasts 1600 ms from the first copy. The second copy at 1000 ms does not
        // extend it: it is still shown at 1000 + 599 = 1599 ms and gone one millisecond later.
        clock.advance(1000);
        lobby.copyCode();
        clock.advance(599);
        QVERIFY(lobby.copied());
        clock.advance(1);
        QVERIFY(!lobby.copied());
        // The second copy is otherwise a full one: it writes the code and is felt again, although
        // the confirmation keeps its first end.
        QCOMPARE(clipboard.texts, (QStringList{"4821", "4821"}));
        QCOMPARE(feel.count(Feedback::notificationSuccess), 2);
        lobby.share();
        QCOMPARE(clipboard.texts.last(), QStringLiteral("Rejoins mon salon VELMORRA · QUIZ · code 4821"));
    }

    void copyTimerOnAGoneLobbyChangesNothing()
    {
        TestClock clock;
        auto lobby = std::make_unique<RoomLobby>(&clock, nullptr, nullptr);
        // There is no room and no clipboard here, and copying still has to run without either. The
        // lobby is then destroyed inside the confirmation time, so the clock passes that moment
        // with nothing left to update.
        lobby->copyCode();
        lobby.reset();
        clock.advance(2000);
        QCOMPARE(clock.pending(), 0);
    }

    void lobbyActions()
    {
        StoreHarness h;
        h.reply("GET social", wire::social({{"friends", QJsonArray{wire::friendDto("f1", "Léa")}}}));
        awaitTask(h.store->refreshSocial());
        // The two bots share the user id "b1", so a removal by id concerns both.
        const QJsonObject r = wire::room("4821", "me", {wire::player("me", "Moi", true), wire::player("b1", "Bot 1"),
                                                        wire::player("b1", "Bot 1")});
        enterRoom(h, r);
        Feel feel;
        RoomLobby lobby(&h.clock, &feel.haptics, nullptr);
        lobby.setStore(h.store.get());
        h.reply("POST rooms/4821/invite", QJsonObject{});
        // The second tap comes before any answer. The row is marked as invited at once, and that
        // mark is what stops a second request.
        lobby.invite("f1");
        lobby.invite("f1");
        QCOMPARE(keysOf(lobby.inviteRows(), "invited"), QStringList{"true"});
        QTRY_COMPARE(h.requestsTo("POST", "rooms/4821/invite").size(), 1);

        h.reply("POST rooms/4821/kick", QJsonObject{{"room", r}});
        lobby.remove("b1");
        // Both bots leave with one call, 3 players to 1, before the server has answered. The
        // scripted reply still contains them, so this has to be checked before the next line lets
        // the event loop run.
        QCOMPARE(h.store->currentRoom()->players.size(), 1);
        QTRY_COMPARE(h.requestsTo("POST", "rooms/4821/kick").size(), 1);
        QCOMPARE(QJsonDocument::fromJson(h.requestsTo("POST", "rooms/4821/kick").first().body).object(),
                 (QJsonObject{{"userId", "b1"}}));

        // Returning to the room clears the match at once and then tells the server. The match is
        // set here so that there is something to clear.
        h.store->setRoomMatch(match("unorush", 2));
        h.reply("POST rooms/4821/back", QJsonObject{{"room", r}});
        lobby.backToRoom();
        QVERIFY(!h.store->roomMatch());
        QTRY_COMPARE(h.requestsTo("POST", "rooms/4821/back").size(), 1);
    }

    // Friends marked on the friends tab are invited when the room is created:
    // the lobby, open already or opened later, shows them invited and sends
    // them nothing more; a later room starts with nobody invited.
    void friendsInvitedAtCreationShowInvited()
    {
        StoreHarness h;
        h.signIn();
        h.reply("GET social", wire::social({{"friends", QJsonArray{wire::friendDto("f1", "Léa"),
                                                                  wire::friendDto("f2", "Max")}}}));
        awaitTask(h.store->refreshSocial());
        h.store->toggleInvite("f1");
        // Created before there is a room, so this lobby has to learn of the invitation when the
        // room appears. The second one, created afterwards, has to find it already recorded.
        RoomLobby open(&h.clock, nullptr, nullptr);
        open.setStore(h.store.get());
        // Both replies are scripted ahead, because creating the room sends the invitation by
        // itself, with no further call from the test.
        h.reply("POST rooms", QJsonObject{{"room", wire::room("4821", "me", {wire::player("me", "Moi", true)})}});
        h.reply("POST rooms/4821/invite", QJsonObject{});
        const GameMode game = GameMode::named("unorush");
        h.store->createRoom(game, false, 4, game.defaultSettings());
        QTRY_COMPARE(h.requestsTo("POST", "rooms/4821/invite").size(), 1);
        // The mark on the friends tab is used up by the creation. The lobby therefore cannot read
        // it and needs a record of those invited to this room.
        QVERIFY(!h.store->friends().first().isInvited);
        QCOMPARE(keysOf(open.inviteRows(), "friendId"), (QStringList{"f1", "f2"}));
        QCOMPARE(keysOf(open.inviteRows(), "invited"), (QStringList{"true", "false"}));

        RoomLobby later(&h.clock, nullptr, nullptr);
        later.setStore(h.store.get());
        QCOMPARE(keysOf(later.inviteRows(), "invited"), (QStringList{"true", "false"}));
        open.invite("f1");
        later.invite("f1");
        later.invite("f2");
        // One request came from the creation and one is for "f2". The two attempts to invite "f1",
        // one from each lobby, add none.
        QTRY_COMPARE(h.requestsTo("POST", "rooms/4821/invite").size(), 2);
        // QTRY_COMPARE stops as soon as the number is reached, so a surplus request could still be
        // on its way. The wait gives it time to arrive before the number is compared again.
        QTest::qWait(50);
        QCOMPARE(h.requestsTo("POST", "rooms/4821/invite").size(), 2);
        QCOMPARE(QJsonDocument::fromJson(h.requestsTo("POST", "rooms/4821/invite").last().body).object(),
                 (QJsonObject{{"userId", "f2"}}));

        h.store->leaveRoom();
        h.reply("POST rooms", QJsonObject{{"room", wire::room("5555", "me", {wire::player("me", "Moi", true)})}});
        h.store->createRoom(game, false, 4, game.defaultSettings());
        // There is no current room until the reply arrives, and reading an empty optional is
        // undefined. The default room gives the comparison a code that simply does not match yet.
        QTRY_COMPARE(h.store->currentRoom().value_or(GameRoom()).code, QStringLiteral("5555"));
        RoomLobby next(&h.clock, nullptr, nullptr);
        next.setStore(h.store.get());
        QCOMPARE(keysOf(next.inviteRows(), "invited"), (QStringList{"false", "false"}));
    }

    void guestReadyToggles()
    {
        StoreHarness h;
        QJsonObject r = wire::room("4821", "u2", {wire::player("u2", "Bob", true), wire::player("me", "Moi")});
        enterRoom(h, r);
        RoomLobby lobby(&h.clock, nullptr, nullptr);
        lobby.setStore(h.store.get());
        // The seat changes at once, so the second toggle already sees true and asks for false. The
        // order of the two requests matters, because the server keeps the state of the last one.
        lobby.toggleReady();
        QVERIFY(lobby.ready());
        lobby.toggleReady();
        QVERIFY(!lobby.ready());
        QTRY_COMPARE(h.requestsTo("POST", "rooms/4821/ready").size(), 2);
        QCOMPARE(QJsonDocument::fromJson(h.requestsTo("POST", "rooms/4821/ready")[0].body).object(),
                 (QJsonObject{{"ready", true}}));
        QCOMPARE(QJsonDocument::fromJson(h.requestsTo("POST", "rooms/4821/ready")[1].body).object(),
                 (QJsonObject{{"ready", false}}));

        // A guest without a seat asks to be ready.
        r.insert("players", QJsonArray{wire::player("u2", "Bob", true)});
        h.frame({{"type", "room"}, {"room", r}});
        // With no seat of their own the user counts as not ready, so the toggle asks for true even
        // though there is nothing to change locally.
        QVERIFY(!lobby.ready());
        lobby.toggleReady();
        QTRY_COMPARE(h.requestsTo("POST", "rooms/4821/ready").size(), 3);
        QCOMPARE(QJsonDocument::fromJson(h.requestsTo("POST", "rooms/4821/ready")[2].body).object(),
                 (QJsonObject{{"ready", true}}));
    }

    void settingsRowsPerGameAndRole_data()
    {
        QTest::addColumn<QString>("gameId");
        QTest::addColumn<bool>("host");
        QTest::addColumn<QStringList>("rows");
        // Expected rows are written as kind, title and then the choices or the value. The maximum
        // number of players is read-only even for the host.
        QTest::newRow("quiz host") << "quizrush" << true
                                   << QStringList{"themeChips Thème des questions", "difficultyChips Difficulté",
                                                  "chips Questions 5,8,12", "chips Temps par tour 8 s,12 s,20 s",
                                                  "readOnly Joueurs maximum 4"};
        QTest::newRow("quiz guest") << "quizrush" << false
                                    << QStringList{"readOnly Thème des questions Tous", "readOnly Difficulté Mixte",
                                                   "readOnly Questions 8", "readOnly Temps par tour 12 s",
                                                   "readOnly Joueurs maximum 4"};
        // The host edits mode, theme and rules in one combined row, while the guest sees them as
        // three. The combined kinds have no title, which is why their text ends in a space.
        QTest::newRow("impostor host") << "intrurush" << true
                                       << QStringList{"intruFields ", "chips Manches 1,2,3",
                                                      "chips Temps par indice 15 s,25 s,40 s",
                                                      "readOnly Joueurs maximum 4"};
        QTest::newRow("impostor guest") << "intrurush" << false
                                        << QStringList{"readOnly Mode de jeu Classique", "readOnly Thème des mots Tous",
                                                       "intruSummary ", "readOnly Manches 2",
                                                       "readOnly Temps par indice 25 s",
                                                       "readOnly Joueurs maximum 4"};
        // The rule picker comes last, after the player limit; in the impostor game the combined
        // row comes first.
        QTest::newRow("card game host") << "unorush" << true
                                        << QStringList{"chips Manches 1,3,5", "chips Temps par tour 10 s,20 s,30 s",
                                                       "readOnly Joueurs maximum 4", "unoPicker "};
        QTest::newRow("card game guest") << "unorush" << false
                                         << QStringList{"readOnly Manches 1", "readOnly Temps par tour 20 s",
                                                        "readOnly Joueurs maximum 4", "unoSummary "};
        QTest::newRow("other game") << "chessrush" << true
                                    << QStringList{"chips Manches 3,5,7", "chips Temps par tour 30 s,60 s,90 s",
                                                   "readOnly Joueurs maximum 4"};
    }
    void settingsRowsPerGameAndRole()
    {
        QFETCH(QString, gameId);
        QFETCH(bool, host);
        QFETCH(QStringList, rows);
        QStringList shown;
        for (const auto &row : settingsRows(room(gameId, {seat("Toi", true)}), host)) {
            const QVariantMap m = row.toMap();
            // Turns a row into one line of text, so that a failed comparison shows which row
            // differs. Kinds other than chips and read-only keep just kind and title here; the
            // values of the impostor rows have a test of their own.
            QString text = m.value("kind").toString() + QLatin1Char(' ') + row.title;
            if (row.kind == SettingsRow::Kind::chips) {
                QStringList choices;
                // The suffix carries its own space: 8 with " s" gives "8 s", and a number without
                // a unit has an empty suffix and stays "5".
                for (int v : row.values)
                    choices.append(QString::number(v) + row.suffix);
                text += QLatin1Char(' ') + choices.join(QLatin1Char(','));
            } else if (row.kind == SettingsRow::Kind::readOnly) {
                text += QLatin1Char(' ') + row.value.toString();
            }
            shown.append(text);
        }
        QCOMPARE(shown, rows);
    }

    void impostorRowsCarryTheRoomsChoices()
    {
        GameRoom r = room("intrurush", {seat("Toi", true)});
        r.settings.mode = "fantome";
        r.settings.theme = "cuisine";
        r.settings.rules = {"aware", "blind"};
        // The host's row needs the raw ids, because its editor writes them back. The guest's rows
        // below show the titles that belong to the same ids.
        const auto host = settingsRows(r, true).first();
        QCOMPARE(host.value.toMap(), (QVariantMap{{"mode", "fantome"}, {"theme", "cuisine"},
                                                  {"rules", QStringList{"aware", "blind"}}}));
        const auto guest = settingsRows(r, false);
        // The titles are taken from the catalogue and not written out, so a new wording there does
        // not break this test.
        QCOMPARE(guest.at(0).value.toString(), IntruMode::named("fantome").title);
        QCOMPARE(guest.at(1).value.toString(), IntruTheme::named("cuisine").title);
        QCOMPARE(guest.at(2).value.toStringList(), (QStringList{"aware", "blind"}));
    }

    void sanitisedRules_data()
    {
        QTest::addColumn<QString>("gameId");
        QTest::addColumn<QStringList>("given");
        QTest::addColumn<QStringList>("kept");
        // For the impostor the rules are a set: "blind" appears once although given twice, the
        // unknown "nope" is dropped, and the result has a fixed order whatever the order given.
        QTest::newRow("impostor order and repeats") << "intrurush" << QStringList{"blind", "aware", "blind", "nope"}
                                                    << QStringList{"aware", "blind"};
        // A card rule may carry a suffix after "#", and the part before it has to be a known name
        // in full. "heist#2" stays, while "bluffy" goes although it begins with "bluff".
        QTest::newRow("card limits kept in order") << "unorush" << QStringList{"heist#2", "stack", "bluffy", "breath"}
                                                   << QStringList{"heist#2", "stack", "breath"};
        // Unlike the impostor's rules, card rules may repeat. The suffix need not be a number
        // either: "bluff#x" is kept as it stands.
        QTest::newRow("card repeats stay") << "unorush" << QStringList{"bluff", "bluff", "bluff#x"}
                                           << QStringList{"bluff", "bluff", "bluff#x"};
    }
    void sanitisedRules()
    {
        QFETCH(QString, gameId);
        QFETCH(QStringList, given);
        QFETCH(QStringList, kept);
        QCOMPARE(sanitizedRules(gameId, given), kept);
    }

    void settingsWritePatchesInPlaceThenSendsAllSix()
    {
        StoreHarness h;
        QJsonObject r = wire::room("4821", "me", {wire::player("me", "Moi", true)});
        r.insert("gameId", "quizrush");
        r.insert("settings", QJsonObject{{"rounds", 5}, {"seconds", 12}, {"theme", "all"}, {"difficulty", "mixed"},
                                         {"rules", QJsonArray()}, {"mode", "classic"}});
        placeInRoom(h, r);
        RoomLobby lobby(&h.clock, nullptr, nullptr);
        lobby.setStore(h.store.get());
        // Holding the answer keeps the server's version of the room out of the store, so the new
        // value seen on the next lines can come only from the local change.
        h.server.holdNext();
        lobby.writeSetting("rounds", 8);
        QCOMPARE(h.store->currentRoom()->settings.rounds, 8);
        QTRY_VERIFY(h.server.holding());
        // One field was changed, but the request carries the complete settings. A new setting has
        // to be added to this body too.
        QCOMPARE(QJsonDocument::fromJson(h.server.requests.last().body).object(),
                 (QJsonObject{{"rounds", 8}, {"seconds", 12}, {"theme", "all"}, {"difficulty", "mixed"},
                              {"rules", QJsonArray()}, {"mode", "classic"}}));
        h.server.answerHeld(200, QJsonDocument(QJsonObject{{"room", r}}).toJson());
        // The room already has 12 seconds, and the request is still sent: writing an equal value
        // is not filtered out.
        lobby.writeSetting("seconds", 12);
        QTRY_COMPARE(h.requestsTo("PATCH", "rooms/4821/settings").size(), 2);

        // Without a current room nothing is written or sent.
        h.store->leaveRoom();
        // The lobby has a room to show again, but the store has none. A write goes by the store's
        // room, so it has to do nothing here.
        lobby.setInitial(room("quizrush", {seat("Toi", true)}));
        lobby.writeSetting("rounds", 12);
        QTest::qWait(30);
        QCOMPARE(h.requestsTo("PATCH", "rooms/4821/settings").size(), 2);
    }

    void createRoomSettingsAndSelect_data()
    {
        QTest::addColumn<QString>("gameId");
        QTest::addColumn<QString>("theme");
        QTest::addColumn<QString>("difficulty");
        QTest::addColumn<QStringList>("rules");
        QTest::addColumn<QString>("mode");
        // The same theme, difficulty and mode are entered for every game, and each row lists what
        // survives. A field that the game does not use falls back to "all", "mixed" or "classic",
        // so a choice made for one game cannot travel with another.
        QTest::newRow("quiz") << "quizrush" << "sport" << "hard" << QStringList() << "classic";
        QTest::newRow("card game") << "unorush" << "all" << "mixed" << QStringList{"heist"} << "classic";
        QTest::newRow("impostor") << "intrurush" << "sport" << "mixed" << QStringList{"aware"} << "fantome";
        QTest::newRow("other") << "chessrush" << "all" << "mixed" << QStringList() << "classic";
    }
    void createRoomSettingsAndSelect()
    {
        QFETCH(QString, gameId);
        QFETCH(QString, theme);
        QFETCH(QString, difficulty);
        QFETCH(QStringList, rules);
        QFETCH(QString, mode);
        CreateRoomForm form(noHaptics);
        form.open(gameId);
        form.setTheme("sport");
        form.setDifficulty("hard");
        if (gameId == QLatin1String("unorush"))
            form.setRules({"heist"});
        if (gameId == QLatin1String("intrurush"))
            form.setRules({"aware"});
        form.setMode("fantome");
        // The last choice is used because it shows that the entered number reaches the settings;
        // leaving the default would prove nothing.
        form.setRounds(form.game().roundChoices().last());
        const MatchSettings s = form.settings();
        QCOMPARE(s.theme, theme);
        QCOMPARE(s.difficulty, difficulty);
        QCOMPARE(s.rules, rules);
        QCOMPARE(s.mode, mode);
        QCOMPARE(s.rounds, form.game().roundChoices().last());
    }

    void selectResetsEverythingButVisibility()
    {
        StoreHarness h;
        // Stored before open(), which takes the player count remembered for the game. The store
        // likewise has to be set on the form before it opens.
        h.store->setPreferredPlayers("unorush", 6);
        Feel feel;
        CreateRoomForm form(&feel.haptics);
        form.setStore(h.store.get());
        form.open("unorush");
        QCOMPARE(form.maxPlayers(), 6);
        QCOMPARE(form.rules(), (QStringList{"bluff", "heist", "breath"}));
        QVERIFY(form.showsCardRules());
        form.setIsPublic(true);
        form.setRules({});
        form.select("quizrush");
        QCOMPARE(form.rules(), QStringList());
        QCOMPARE(form.theme(), QStringLiteral("all"));
        QCOMPARE(form.rounds(), 8);
        QCOMPARE(form.seconds(), 12);
        QCOMPARE(form.maxPlayers(), GameMode::named("quizrush").defaultPlayers());
        QVERIFY(form.isPublic());
        QVERIFY(form.showsQuizFields());
        QVERIFY(!form.showsCardRules());
        QCOMPARE(form.roundsTitle(), QStringLiteral("Questions"));
        // Selecting the game that is already selected resets the form as well: 12 rounds go back
        // to 8.
        form.setRounds(12);
        form.select("quizrush");
        QCOMPARE(form.rounds(), 8);
        form.select("intrurush");
        QVERIFY(form.showsImpostorFields());
        form.setMode("fantome");
        form.setRules({"aware"});
        form.select("unorush");
        QVERIFY(!form.showsImpostorFields());
        QCOMPARE(form.mode(), QStringLiteral("classic"));
        QCOMPARE(form.rules(), (QStringList{"bluff", "heist", "breath"}));
        // select() takes the game's default size, not the 6 remembered in the store; only open()
        // used that one.
        QCOMPARE(form.maxPlayers(), GameMode::named("unorush").defaultPlayers());
        // One for each select() call: quiz twice, impostor, card game. Opening the form and
        // setting its fields from code are not felt.
        QCOMPARE(feel.count(Feedback::selection), 4);
    }

    void twoPlayerGameShowsAFixedSize()
    {
        CreateRoomForm form(noHaptics);
        // This game has a single possible size, so a fixed text takes the place of the size chips.
        form.open("chessrush");
        QVERIFY(!form.showsSizeChips());
        QCOMPARE(form.fixedSizeText(), QStringLiteral("2 joueurs"));
        QCOMPARE(form.secondsTitle(), QStringLiteral("Temps par tour"));
    }

    void createSendsOnceWhileInFlight()
    {
        StoreHarness h;
        Feel feel;
        CreateRoomForm form(&feel.haptics);
        form.setStore(h.store.get());
        form.open("quizrush");
        form.setMaxPlayers(6);
        // Keeps the first creation in flight, which is the state in which a second tap has to be
        // ignored.
        h.server.holdNext();
        form.create();
        QTRY_VERIFY(h.server.holding());
        form.create();
        // Felt when the request leaves, not when it succeeds: the server has not answered yet, and
        // the answer below is a refusal. The ignored second call adds nothing.
        QCOMPARE(feel.count(Feedback::notificationSuccess), 1);
        QCOMPARE(h.store->preferredPlayers().value("quizrush"), 6);
        const QJsonObject sent = QJsonDocument::fromJson(h.server.requests.last().body).object();
        QCOMPARE(sent.value("maxPlayers").toInt(), 6);
        QCOMPARE(sent.value("settings").toObject().size(), 6);
        // A failure has to end the creation too, or the button would stay blocked. The count below
        // then shows that the second call was dropped and not merely delayed.
        h.server.answerHeld(500, R"({"error":"x","message":""})");
        QTRY_VERIFY(!h.store->isCreatingRoom());
        QCOMPARE(h.requestsTo("POST", "rooms").size(), 1);
    }

    void keypad()
    {
        Feel feel;
        CodeKeypad keypad(&feel.haptics);
        keypad.press(CodeKeypad::erase);
        QCOMPARE(keypad.code(), QString());
        // Five digits are pressed and four are kept. The fifth neither replaces the last one nor
        // starts a new code.
        for (const char *k : {"4", "8", "2", "1", "9"})
            keypad.press(QString::fromLatin1(k));
        QCOMPARE(keypad.code(), QStringLiteral("4821"));
        QVERIFY(keypad.complete());
        // An empty key changes nothing and is not felt; it is a gap in the pad, not a button.
        keypad.press(QString());
        QCOMPARE(keypad.code(), QStringLiteral("4821"));
        keypad.press(CodeKeypad::erase);
        QCOMPARE(keypad.code(), QStringLiteral("482"));
        QVERIFY(!keypad.complete());
        // One for erasing the empty code, five for the digits including the one past four, one for
        // the last erase: 1 + 5 + 1 = 7. A key is felt when pressed, even if the code does not
        // change.
        QCOMPARE(feel.count(Feedback::selection), 7);
        QCOMPARE(CodeKeypad::erase.toUtf8(), QByteArray("\xE2\x8C\xAB"));
    }

    // Keys as the physical keyboard sends them: Qt::Key with its modifiers.
    void keyboardTypesLikeTheKeypad_data()
    {
        QTest::addColumn<QList<int>>("keys");
        QTest::addColumn<QString>("code");
        QTest::addColumn<int>("taken");
        // The last column counts keys that were accepted, not digits that were stored, so the
        // fifth digit counts as taken although the code is full.
        QTest::newRow("main row, past four") << QList<int>{Qt::Key_4, Qt::Key_8, Qt::Key_2, Qt::Key_1, Qt::Key_9}
                                             << "4821" << 5;
        QTest::newRow("number pad") << QList<int>{Qt::Key_7 | Qt::KeypadModifier, Qt::Key_0 | Qt::KeypadModifier}
                                    << "70" << 2;
        // Shift has to be let through because on some layouts, AZERTY among them, the digits of
        // the main row need it.
        QTest::newRow("digits with Shift") << QList<int>{Qt::Key_5 | Qt::ShiftModifier} << "5" << 1;
        QTest::newRow("backspace") << QList<int>{Qt::Key_1, Qt::Key_2, Qt::Key_Backspace} << "1" << 3;
        QTest::newRow("backspace when empty") << QList<int>{Qt::Key_Backspace} << "" << 1;
        // Control and Alt mark a shortcut even with a digit or Backspace, so such keys are refused
        // and stay available to the rest of the app. Delete is not a second erase key.
        QTest::newRow("other keys and shortcuts")
            << QList<int>{Qt::Key_A, Qt::Key_Space, Qt::Key_Escape, Qt::Key_Delete, Qt::Key_3 | Qt::ControlModifier,
                          Qt::Key_Backspace | Qt::AltModifier}
            << "" << 0;
    }
    void keyboardTypesLikeTheKeypad()
    {
        QFETCH(QList<int>, keys);
        QFETCH(QString, code);
        QFETCH(int, taken);
        Feel feel;
        CodeKeypad keypad(&feel.haptics);
        int accepted = 0;
        // Key and modifiers travel in one int and are separated by Qt's modifier mask, which
        // leaves the two arguments a key event would supply.
        for (const int k : keys)
            accepted += keypad.pressKey(k & ~Qt::KeyboardModifierMask, k & Qt::KeyboardModifierMask) ? 1 : 0;
        QCOMPARE(keypad.code(), code);
        QCOMPARE(accepted, taken);
        // The feedback matches the accepted keys one for one, so a refused key is silent.
        QCOMPARE(feel.count(Feedback::selection), taken);
    }

    void returnAndEnterJoinLikeTheButton()
    {
        StoreHarness h;
        Feel feel;
        CodeKeypad keypad(&feel.haptics);
        // Set by name through the property system, the way a QML binding would do it.
        keypad.setProperty("store", QVariant::fromValue(h.store.get()));
        for (const int k : {Qt::Key_1, Qt::Key_2, Qt::Key_3})
            keypad.pressKey(k, Qt::NoModifier);
        // With three digits Return is accepted, so it goes no further, but no join begins.
        QVERIFY(keypad.pressKey(Qt::Key_Return, Qt::NoModifier));
        QVERIFY(!keypad.joining());
        keypad.pressKey(Qt::Key_4, Qt::NoModifier);
        h.server.holdNext();
        QVERIFY(keypad.pressKey(Qt::Key_Enter, Qt::KeypadModifier));
        QTRY_VERIFY(h.server.holding());
        // Pressed while the first join is still held. The key is accepted again, and the single
        // request counted below shows that it did not join twice.
        QVERIFY(keypad.pressKey(Qt::Key_Return, Qt::NoModifier));
        h.server.answerHeld(404, R"({"error":"notFound","message":"Aucun salon ouvert avec ce code."})");
        QTRY_VERIFY(keypad.error());
        QCOMPARE(h.requestsTo("POST", "rooms/1234/join").size(), 1);
        QCOMPARE(feel.count(Feedback::notificationError), 1);
    }

    void refusedCodeShowsTheMessageAndShakes()
    {
        StoreHarness h;
        Feel feel;
        CodeKeypad keypad(&feel.haptics);
        keypad.setProperty("store", QVariant::fromValue(h.store.get()));
        for (const char *k : {"1", "2", "3", "4"})
            keypad.press(QString::fromLatin1(k));
        h.reply("POST rooms/1234/join", R"({"error":"notFound","message":"Aucun salon ouvert avec ce code."})", 404);
        // Keeps the join open so that the second submit() meets one in progress. The held answer
        // carries another message than the scripted one, which shows that the subtitle repeats the
        // server's text.
        h.server.holdNext();
        keypad.submit();
        QTRY_VERIFY(h.server.holding());
        keypad.submit();
        QVERIFY(keypad.joining());
        h.server.answerHeld(404, QJsonDocument(QJsonObject{{"error", "notFound"}, {"message", "Ce salon n'existe plus."}})
                                     .toJson());
        QTRY_VERIFY(keypad.error());
        QCOMPARE(keypad.subtitle(), QStringLiteral("Ce salon n'existe plus."));
        // A refusal clears the code, so that the next digit starts a new one instead of being lost
        // as a fifth.
        QCOMPARE(keypad.code(), QString());
        QCOMPARE(keypad.shakes(), 1);
        QCOMPARE(h.requestsTo("POST", "rooms/1234/join").size(), 1);
        QCOMPARE(feel.count(Feedback::notificationError), 1);
        // The first new digit ends the error and brings back the normal prompt.
        keypad.press("5");
        QVERIFY(!keypad.error());
        QCOMPARE(keypad.subtitle(), QStringLiteral("Entre le code de 4 chiffres."));
    }

    void quickMatchSeats_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<QStringList>("queue");
        QTest::addColumn<QStringList>("seats");
        QTest::addColumn<QString>("status");
        // An empty name is a free seat. The status counts the people, so one of two reads "1/2".
        QTest::newRow("alone of 2") << 2 << QStringList{"Toi"} << QStringList{"Toi", ""}
                                    << "Recherche d'adversaires… 1/2";
        // The local player is moved to the front and counted once: three entries in the queue are
        // two people, hence "2/4".
        QTest::newRow("Toi twice, not first") << 4 << QStringList{"Ana", "Toi", "Toi"}
                                              << QStringList{"Toi", "Ana", "", ""} << "Recherche d'adversaires… 2/4";
        QTest::newRow("full") << 3 << QStringList{"Toi", "Ana", "Bob"} << QStringList{"Toi", "Ana", "Bob"}
                              << "Partie prête";
        // Names beyond the size are still shown: three rows for two seats, and the match counts as
        // ready.
        QTest::newRow("more names than seats") << 2 << QStringList{"Toi", "Ana", "Bob"}
                                               << QStringList{"Toi", "Ana", "Bob"} << "Partie prête";
    }
    void quickMatchSeats()
    {
        QFETCH(int, count);
        QFETCH(QStringList, queue);
        QFETCH(QStringList, seats);
        QFETCH(QString, status);
        StoreHarness h;
        QuickMatch quick(noHaptics);
        quick.setStore(h.store.get());
        quick.setGame(GameMode::named("unorush"));
        // Comes after setGame(), which sets the count itself from the remembered size, and before
        // the queue is filled, since a change of count can start the queue again.
        quick.setCount(count);
        h.store->setQueuePlayers(queue);
        QCOMPARE(keysOf(quick.seatRows(), "name"), seats);
        // Keys are positions and not names, so a row keeps its identity when a name moves into a
        // free seat.
        QCOMPARE(keysOf(quick.seatRows(), "key"), [&] {
            QStringList keys;
            for (int i = 0; i < seats.size(); ++i)
                keys.append(QString::number(i));
            return keys;
        }());
        QCOMPARE(quick.statusLine(), status);
        QCOMPARE(quick.full(), status == QStringLiteral("Partie prête"));
    }

    void quickMatchQueuesAndFeelsEachArrival()
    {
        StoreHarness h;
        h.store->setPreferredPlayers("unorush", 4);
        Feel feel;
        QuickMatch quick(&feel.haptics);
        quick.setStore(h.store.get());
        quick.setGame(GameMode::named("unorush"));
        QCOMPARE(quick.count(), 4);
        QCOMPARE(quick.columns(), 4);
        h.reply("POST matchmaking", QJsonObject{});
        quick.start();
        // The local player is in the queue at once, without waiting for the server.
        QCOMPARE(h.store->queuePlayers(), QStringList{"Toi"});
        h.store->setQueuePlayers({"Toi", "Ana"});
        h.store->setQueuePlayers({"Toi", "Ana", "Bob"});
        // A departure is silent. Ana and Bob arriving make the two impacts, and neither the local
        // player's own entry nor Ana's leaving adds to them.
        h.store->setQueuePlayers({"Toi", "Bob"});
        QCOMPARE(feel.count(Feedback::impactLight), 2);
        // A new size during the search is remembered, puts the local player back alone in the
        // queue and asks the server again. No leave is sent in between, as the last check shows.
        quick.setCount(6);
        QCOMPARE(h.store->preferredPlayers().value("unorush"), 6);
        QCOMPARE(h.store->queuePlayers(), QStringList{"Toi"});
        QCOMPARE(quick.columns(), 5);
        QTRY_COMPARE(h.requestsTo("POST", "matchmaking").size(), 2);
        QCOMPARE(QJsonDocument::fromJson(h.requestsTo("POST", "matchmaking")[1].body).object(),
                 (QJsonObject{{"gameId", "unorush"}, {"players", 6}}));
        QCOMPARE(h.requestsTo("DELETE", "matchmaking").size(), 0);
    }

    void queueIsLeftOnceHoweverTheSheetCloses_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<int>("cancels");
        // Destroying the object stands for the sheet closing, by whatever way. A search still
        // running then has to leave the queue exactly once.
        QTest::newRow("swiped while searching") << "swipe" << 1;
        QTest::newRow("Annuler") << "cancel" << 1;
        QTest::newRow("match started") << "start" << 0;
    }
    void queueIsLeftOnceHoweverTheSheetCloses()
    {
        QFETCH(QString, how);
        QFETCH(int, cancels);
        StoreHarness h;
        h.signIn();
        h.reply("POST matchmaking", QJsonObject{});
        h.reply("DELETE matchmaking", QJsonObject{});
        h.store->setSheet(GamesSheet::matchmaking(GameMode::named("unorush")));
        auto quick = std::make_unique<QuickMatch>(noHaptics);
        quick->setStore(h.store.get());
        quick->setGame(GameMode::named("unorush"));
        quick->start();
        if (how == QLatin1String("cancel")) {
            // Cancelling closes the sheet and leaves the queue. The destruction that follows must
            // see that this has been done and send no second leave.
            quick->cancel();
            QVERIFY(!h.store->sheet());
        } else if (how == QLatin1String("start")) {
            // A started match empties the queue on its own. A leave sent afterwards would concern
            // a search that no longer exists, so none is expected.
            h.frame({{"type", "match"}, {"event", QJsonObject{{"kind", "start"}, {"mode", "quick"}, {"gameId", "unorush"}}}});
            QVERIFY(h.store->queuePlayers().isEmpty());
        }
        quick.reset();
        // The leave goes on a connection of its own, slow to open on a busy
        // machine; a second one would follow it closely.
        QTRY_COMPARE(h.requestsTo("DELETE", "matchmaking").size(), cancels);
        QTest::qWait(50);
        QCOMPARE(h.requestsTo("DELETE", "matchmaking").size(), cancels);
    }

    void publicRoomsFilterAndWatch()
    {
        StoreHarness h;
        h.reply("GET rooms/public", threePublicRooms());
        Feel feel;
        auto filter = std::make_unique<PublicRoomsFilter>(&feel.haptics);
        filter->setStore(h.store.get());
        // No open room belongs to this game. The list is then empty, and no chip is lit because
        // chips exist just for games that have rooms, plus the one for all of them.
        filter->setFilterID("unorush");
        filter->start();
        // Starting twice must watch once: the frames compared at the end hold a single
        // "rooms_watch".
        filter->start();
        QTRY_COMPARE(h.store->publicRooms().size(), 3);
        QCOMPARE(filter->countText(), QStringLiteral("0 salons ouverts"));
        QCOMPARE(keysOf(filter->chips(), "gameId"), (QStringList{"", "chessrush", "quizrush"}));
        QCOMPARE(keysOf(filter->chips(), "on"), (QStringList{"false", "false", "false"}));
        filter->setFilterID("chessrush");
        QCOMPARE(keysOf(filter->roomList(), "code"), (QStringList{"1111", "3333"}));
        QCOMPARE(filter->countText(), QStringLiteral("2 salons ouverts"));
        // Creating from a filtered list opens the form for the filtered game. Without a filter,
        // further down, it opens for "quizrush".
        filter->create();
        QCOMPARE(h.store->sheet()->id(), QStringLiteral("create-chessrush"));
        filter->setFilterID(QString());
        QCOMPARE(filter->roomList().size(), 3);
        filter->create();
        QCOMPARE(h.store->sheet()->id(), QStringLiteral("create-quizrush"));
        // Destroying the filter ends the watch, so the server stops being asked for updates nobody
        // shows.
        filter.reset();
        QCOMPARE(h.frameTypes(), (QStringList{"rooms_watch", "rooms_unwatch"}));
    }

    // The count line of the public rooms agrees with its number.
    void publicRoomsCountLine_data()
    {
        QTest::addColumn<QString>("gameId");
        QTest::addColumn<QString>("line");
        // Zero takes the plural here, and just the number 1 takes the singular. The last row has
        // an empty id, which means no filter.
        QTest::newRow("none") << "unorush" << "0 salons ouverts";
        QTest::newRow("one") << "quizrush" << "1 salon ouvert";
        QTest::newRow("two") << "chessrush" << "2 salons ouverts";
        QTest::newRow("every game") << "" << "3 salons ouverts";
    }
    void publicRoomsCountLine()
    {
        QFETCH(QString, gameId);
        QFETCH(QString, line);
        StoreHarness h;
        h.reply("GET rooms/public", threePublicRooms());
        Feel feel;
        PublicRoomsFilter filter(&feel.haptics);
        filter.setStore(h.store.get());
        filter.setFilterID(gameId);
        filter.start();
        // The line reads the store's list, which fills when the reply arrives. Without this wait
        // the "none" row would pass before there was anything to filter.
        QTRY_COMPARE(h.store->publicRooms().size(), 3);
        QCOMPARE(filter.countText(), line);
    }
};

// Runs with a core application and no window system, so it needs no display. The include after it
// brings in the meta-object code that moc makes for a class declared in a source file.
QTEST_GUILESS_MAIN(TestRooms)

#include "tst_rooms.moc"

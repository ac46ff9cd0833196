/*
 * Drives the room and match screens of the games hub from a test, checking both what is drawn and
 * what is sent to the server. A test scripts the HTTP replies it needs, opens the fixture, then
 * acts through taps, keys or direct calls on the store. It then reads back items by objectName,
 * store state and recorded requests. Replies are registered before the action that asks for them,
 * and realtime frames are pushed straight into the store. Two kinds of time run side by side: the
 * rig's clock, advanced by hand for delays and countdowns, and real waiting for requests and
 * animations.
 */
#include "HubScreenRig.h"
#include "wire/Account.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QRandomGenerator>
#include <QTest>

using namespace velmorra;

namespace {

// The same shape serves as a seat in a room and as an entry in the players of a match or queue
// event.
QJsonObject player(const QString &id, const QString &name, bool host = false, bool ready = false, bool bot = false)
{
    return {{"userId", id}, {"name", name}, {"isHost", host}, {"isReady", ready}, {"isBot", bot}};
}

// The defaults give a private room of four places. `hostName` is fixed here, so a test that gives
// the host another name replaces it with insert(). The settings stay at 8 rounds and "classic"
// whatever a test has chosen, so a reply built here does not echo the player's choice.
QJsonObject room(const QString &code, const QString &gameId, const QString &hostId, const QJsonArray &players,
                 bool isPublic = false, int maxPlayers = 4)
{
    return {{"code", code},
            {"gameId", gameId},
            {"hostId", hostId},
            {"hostName", "Hôte"},
            {"isPublic", isPublic},
            {"maxPlayers", maxPlayers},
            {"settings", QJsonObject{{"rounds", 8}, {"seconds", 12}, {"theme", "all"}, {"difficulty", "mixed"},
                                     {"rules", QJsonArray()}, {"mode", "classic"}}},
            {"state", "waiting"},
            {"players", players}};
}

// The id names the friend's chip in the lobby: "f1" is looked up as "invite_f1".
QJsonObject onlineFriend(const QString &id, const QString &name)
{
    return {{"id", id}, {"name", name}, {"status", QJsonObject{{"kind", "online"}}}, {"level", 3}, {"weeklyPoints", 0}};
}

// A short pseudo, and one of twenty wide letters that its place cuts.
void pseudoRows()
{
    // Two tests share these rows, so the column names and types must match their QFETCH calls.
    QTest::addColumn<QString>("pseudo");
    QTest::addColumn<bool>("cut");
    QTest::newRow("short") << QStringLiteral("Nora") << false;
    // The row's tag also ends up in picture names, with its spaces turned into hyphens:
    // "twenty-wide-letters".
    QTest::newRow("twenty wide letters") << QStringLiteral("WWWWWWWWWWWWWWWWWWWW") << true;
}

// A visible item under `from` by objectName, through the visual tree
// (which also holds the popups' items, under the window's overlay).
QQuickItem *findIn(QQuickItem *from, const QString &name)
{
    // A hidden item ends the search for its whole subtree, so an item that exists in a hidden page
    // counts as absent. shown() and the waits for a page to go away rest on this.
    if (!from || !from->isVisible())
        return nullptr;
    if (from->objectName() == name)
        return from;
    // Depth first, and the first match wins. Where several holders can contain the same name,
    // start from the holder wanted, as the tests do for a chip's "inviteName".
    for (auto *child : from->childItems()) {
        if (auto *found = findIn(child, name))
            return found;
    }
    return nullptr;
}

} // namespace

// The room and match screens on the real store, its requests answered by a
// scripted server and its realtime frames fed by hand.
class TestRoomScreens : public QObject {
    Q_OBJECT

    struct Fixture : HubScreenRig {
        // The default list holds two friends because enterOwnRoom() waits for exactly two. A test
        // that passes its own list and then enters the room must pass two as well.
        bool open(const QJsonArray &friends = {onlineFriend("f1", "Léa"), onlineFriend("f2", "Max")})
        {
            // Registered before load(), so that the answer is in place when the friends are asked
            // for.
            reply("GET social", QJsonObject{{"friends", friends},
                                            {"requests", QJsonArray()},
                                            {"sentRequests", QJsonArray()},
                                            {"suggestions", QJsonArray()},
                                            {"blocked", QJsonArray()},
                                            {"feed", QJsonArray()},
                                            {"conversations", QJsonArray()}});
            return load();
        }
        // Starts at the window's content item rather than at the screen's root, so that items
        // shown in popups are found too.
        QQuickItem *find(const QString &name) const { return findIn(screen.root()->window()->contentItem(), name); }
        // Joins room 4821 as its host, alone, once both friends are known,
        // and waits for the lobby with its invitation strip.
        bool enterOwnRoom()
        {
            // The count must be exactly 2. With another number of friends the wait runs out and
            // the method returns false, which the caller's QVERIFY reports.
            if (!QTest::qWaitFor([&] { return store()->friends().size() == 2; }))
                return false;
            // "me" is both the hostId and the sole player, which gives the host's view of the
            // lobby.
            reply("POST rooms/4821/join", {{"room", room("4821", "quizrush", "me", {player("me", "Moi", true)})}});
            store()->join(QStringLiteral("4821"));
            if (!QTest::qWaitFor([&] { return store()->currentRoom().has_value(); }))
                return false;
            // The lobby is awaited only after the rig's clock has passed the presentation delay.
            // Real waiting, in the next statement, then covers the drawing and the animations.
            clock.advance(GamesStore::presentDelayMs);
            // The three waits run in this order and stop at the first that fails. The sheet must
            // be gone before a test taps the lobby, and the chip must be wholly in the window, not
            // just created.
            return QTest::qWaitFor([&] { return shown("lobbyPage"); }) && QTest::qWaitFor([&] { return sheetGone(); })
                && QTest::qWaitFor([&] { return onScreen("invite_f1"); });
        }
        // Says that the item is present and visible, not that it lies inside the window. A row
        // scrolled out of view still counts as shown; onScreen() is the stricter check.
        bool shown(const QString &name) const { return find(name) != nullptr; }
        QString text(const QString &name) const
        {
            auto *item = find(name);
            // The marker keeps a missing item apart from one whose text is empty, so a failed
            // comparison tells which of the two happened.
            return item ? item->property("text").toString() : QStringLiteral("<absent>");
        }
        // Wholly inside the window: a sheet has risen, a scrolled row is in view.
        bool onScreen(const QString &name) const
        {
            auto *item = find(name);
            if (!item)
                return false;
            // The mapping to the scene takes in scrolling and the slide of a sheet. With a window
            // of 393 by 852, an item 50 high at y 820 ends at 870 and is refused, though most of
            // it can be seen.
            const QRectF r = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
            return QRectF(0, 0, 393, 852).contains(r);
        }
        // Scrolls the named flickable until `item` is in the middle of the window.
        void scrollTo(const QString &flickable, QQuickItem *item)
        {
            auto *scroll = find(flickable);
            // Positions are measured in the flickable's content item, which moves with the scroll,
            // so the result does not depend on where the page was scrolled before.
            auto *content = scroll->property("contentItem").value<QQuickItem *>();
            // Puts the item's top 300 below the top of the flickable, without going above the
            // start of the content: an item at 900 gives a contentY of 600, one at 200 gives 0.
            // The flickable must be visible and `item` not null, so callers verify the item first.
            scroll->setProperty("contentY", std::max(0.0, item->mapToItem(content, QPointF(0, 0)).y() - 300));
        }
        bool tap(const QString &name)
        {
            // Waits for the item to stand wholly in the window, so a tap during a sheet's rise
            // does not miss. This does not scroll: an item further down the page needs scrollTo()
            // first. False means that no tap was made.
            if (!QTest::qWaitFor([&] { return onScreen(name); }))
                return false;
            screen.tap(find(name));
            return true;
        }
        QJsonObject lastBody(const QString &method, const QString &path) const
        {
            // Reads from the newest request back, so after several calls to one path the last body
            // is returned. The first character of the recorded path is dropped, which is why
            // callers write "rooms/4821/settings" with no leading slash. With no match the object
            // is empty, and comparisons on its values fail cleanly.
            for (auto it = server.requests.crbegin(); it != server.requests.crend(); ++it) {
                if (it->method == method && it->path.mid(1) == path)
                    return QJsonDocument::fromJson(it->body).object();
            }
            return {};
        }
        void frame(const QString &type, const QJsonObject &json)
        {
            // Goes directly to the store's handler with no socket between. The type is given apart
            // from the JSON, and the tests repeat it in the body as well.
            store()->handle(type, QJsonDocument(json).toJson(QJsonDocument::Compact));
        }
        // The sheet has slid away with its dimming: the page takes taps again.
        bool sheetGone() const { return !screen.find<QObject>(QStringLiteral("gamesSheet"))->property("visible").toBool(); }
    };

private slots:
    void hostCreatesARoomAndPlaysFromItsLobby()
    {
        // One room is followed through its whole life: created from the sheet, joined by a bot,
        // its settings edited, its match started and quit, then left. Each stage starts from the
        // state left by the one before, so their order matters.
        Fixture f;
        QVERIFY(f.open());
        GamesStore *store = f.store();
        QTRY_COMPARE(store->friends().size(), 2);
        // Opens on a card game so that switching to the quiz shows the fields change: "cardRules"
        // goes and "themeField" comes.
        store->setSheet(GamesSheet::createRoom(GameMode::named("unorush")));
        QTRY_VERIFY(f.shown("createRoomButton"));
        QTRY_VERIFY(f.shown("cardRules"));
        // The checks above have already polled for their items; this pause gives the sheet time to
        // settle for the picture.
        QTest::qWait(400);
        f.screen.savePng("rooms-create-cardgame");

        QVERIFY(f.tap("gamePicker"));
        QTRY_VERIFY(f.shown("pick_quizrush"));
        QVERIFY(f.tap("pick_quizrush"));
        QTRY_COMPARE(f.text("pickedGame"), QStringLiteral("QUIZ"));
        QTRY_VERIFY(f.shown("themeField"));
        QVERIFY(!f.shown("cardRules"));

        const QJsonObject created = room("4821", "quizrush", "me", {player("me", "Moi", true)});
        f.reply("POST rooms", {{"room", created}});
        QVERIFY(f.tap("createRoomButton"));
        QTRY_VERIFY(store->currentRoom());
        QCOMPARE(f.requests("POST", "rooms"), 1);
        QCOMPARE(f.lastBody("POST", "rooms").value("settings").toObject().size(), 6);
        // The store drops its sheet first, then the clock brings the lobby, and the drawn sheet
        // finishes sliding away last. The taps that follow need that last step.
        QTRY_VERIFY(!store->sheet());
        f.clock.advance(GamesStore::presentDelayMs);
        QTRY_VERIFY(f.shown("lobbyPage"));
        QTRY_VERIFY(f.sheetGone());

        // Two players in a room of four places give the "2/4" read from the seat count below.
        const QJsonObject withBot = room("4821", "quizrush", "me",
                                         {player("me", "Moi", true), player("bot-1", "Bot Ada", false, true, true)});
        f.reply("POST rooms/4821/bots", {{"room", withBot}});
        QTRY_VERIFY(f.shown("addBot"));
        QVERIFY(f.tap("addBot"));
        QTRY_COMPARE(f.text("seatCount"), QStringLiteral("2/4"));
        QVERIFY(f.shown("inviteSection"));
        QVERIFY(f.shown("invite_f1"));
        QCOMPARE(f.text("lobbyVisibility"), QStringLiteral("Salon privé"));
        QTest::qWait(300);
        f.screen.savePng("rooms-lobby-host");

        // The reply still carries 8 rounds. The 12 checked right after the tap therefore comes
        // from the store's own change, made without waiting for the server.
        f.reply("PATCH rooms/4821/settings", {{"room", withBot}});
        auto *rounds = f.find("chips_rounds");
        QVERIFY(rounds);
        f.scrollTo("lobbyScroll", rounds);
        QTRY_VERIFY(f.onScreen("chips_rounds"));
        // Searches inside the rounds row, so a chip of the same name in another row cannot be
        // taken for it.
        f.screen.tap(findIn(rounds, "chip12"));
        QCOMPARE(store->currentRoom()->settings.rounds, 12);
        QTRY_COMPARE(f.requests("PATCH", "rooms/4821/settings"), 1);
        const QJsonObject sent = f.lastBody("PATCH", "rooms/4821/settings");
        // QJsonObject returns its keys sorted, hence the alphabetical list. Changing one setting
        // sends the full set of six, not just the one that changed.
        QCOMPARE(sent.keys(), (QStringList{"difficulty", "mode", "rounds", "rules", "seconds", "theme"}));
        QCOMPARE(sent.value("rounds").toInt(), 12);

        f.reply("POST rooms/4821/start", QJsonObject());
        QTRY_VERIFY(f.shown("startMatch"));
        QVERIFY(f.tap("startMatch"));
        QTRY_COMPARE(f.requests("POST", "rooms/4821/start"), 1);
        // The reply to the start request is empty; it is this frame that puts the store into the
        // match. The store handles it within the call, so roomMatch() is checked with no wait.
        f.frame("match", {{"type", "match"},
                          {"event", QJsonObject{{"kind", "start"}, {"mode", "room"}, {"matchId", "r1"}, {"online", false},
                                                {"gameId", "quizrush"},
                                                {"players", QJsonArray{player("me", "Moi"), player("bot-1", "Bot Ada")}}}}});
        QVERIFY(store->roomMatch());
        QTRY_VERIFY(f.shown("countdown"));
        QCOMPARE(f.text("countText"), QStringLiteral("3"));
        // The count starts at 3 and is over by 3950 ms, the same total as the 1550 and 2400 ms
        // used in matchSessionCountsDownToThePlaceholder().
        f.clock.advance(3950);
        QTRY_VERIFY(f.shown("quizGameView"));
        QTRY_VERIFY(!f.shown("lobbyPage"));

        // Quitting takes two taps, the button and its confirmation. The match is dropped from the
        // store at once, while the request and the return of the lobby are waited for.
        f.reply("POST rooms/4821/back", {{"room", withBot}});
        QVERIFY(f.tap("quitButton"));
        QTRY_VERIFY(f.shown("confirmButton"));
        QVERIFY(f.tap("confirmButton"));
        QVERIFY(!store->roomMatch());
        QTRY_COMPARE(f.requests("POST", "rooms/4821/back"), 1);
        QTRY_VERIFY(f.shown("lobbyPage"));
        QTRY_VERIFY(!f.shown("quizGameView"));
        // Quitting the match keeps the session, since the player is back in the room. Leaving the
        // room, below, is what clears it.
        QVERIFY(store->session());

        f.reply("POST rooms/4821/leave", QJsonObject());
        QVERIFY(f.tap("leaveRoom"));
        QTRY_VERIFY(f.shown("confirmButton"));
        QTest::qWait(300);
        f.screen.savePng("rooms-leave-confirm");
        QVERIFY(f.tap("confirmButton"));
        // Checked with no wait: the session ends on the confirmation itself, not on the server's
        // answer.
        QVERIFY(!store->session());
        QTRY_COMPARE(f.requests("POST", "rooms/4821/leave"), 1);
        QTRY_VERIFY(!f.shown("lobbyPage"));
    }

    void impostorSettingsFromTheSheetAndTheHostsLobby()
    {
        Fixture f;
        QVERIFY(f.open());
        GamesStore *store = f.store();
        store->setSheet(GamesSheet::createRoom(GameMode::named("intrurush")));
        QTRY_VERIFY(f.shown("impostorFields"));
        // Being shown is not enough while the sheet is still rising; this waits until the mode
        // lies wholly in the window.
        QTRY_VERIFY(f.onScreen("mode_fantome"));
        QVERIFY(f.tap("mode_fantome"));
        auto *aware = f.find("rule_aware");
        QVERIFY(aware);
        // find() returns the rule even when it lies below the visible part of the sheet, but tap()
        // would time out there, so it is scrolled into view first.
        f.scrollTo("createScroll", aware);
        QVERIFY(f.tap("rule_aware"));
        QTest::qWait(400);
        f.screen.savePng("rooms-create-impostor");

        QJsonObject created = room("4821", "intrurush", "me", {player("me", "Moi", true)});
        f.reply("POST rooms", {{"room", created}});
        QVERIFY(f.tap("createRoomButton"));
        QTRY_VERIFY(store->currentRoom());
        // The choices are read from the request, not from the room: the scripted reply says
        // "classic" with no rules, whatever the sheet sent.
        const QJsonObject settings = f.lastBody("POST", "rooms").value("settings").toObject();
        QCOMPARE(settings.value("mode").toString(), QStringLiteral("fantome"));
        QCOMPARE(settings.value("rules").toArray(), (QJsonArray{"aware"}));

        // The host's lobby edits the same choices in place.
        f.clock.advance(GamesStore::presentDelayMs);
        QTRY_VERIFY(f.shown("lobbyPage"));
        QTRY_VERIFY(f.sheetGone());
        // This reply also says "classic". The "chaos" read straight after the tap is the store's
        // own change, and the request body then shows that the same value was sent.
        f.reply("PATCH rooms/4821/settings", {{"room", created}});
        auto *chaos = f.find("mode_chaos");
        QVERIFY(chaos);
        f.scrollTo("lobbyScroll", chaos);
        QVERIFY(f.tap("mode_chaos"));
        QCOMPARE(store->currentRoom()->settings.mode, QStringLiteral("chaos"));
        QTRY_COMPARE(f.requests("PATCH", "rooms/4821/settings"), 1);
        QCOMPARE(f.lastBody("PATCH", "rooms/4821/settings").value("mode").toString(), QStringLiteral("chaos"));
        QTest::qWait(400);
        f.screen.savePng("rooms-lobby-impostor-host");
    }

    void guestJoinsByCodeAfterARefusal()
    {
        Fixture f;
        QVERIFY(f.open());
        GamesStore *store = f.store();
        store->setSheet(GamesSheet::of(GamesSheet::Kind::joinCode));
        QTRY_VERIFY(f.shown("key_9"));
        QVERIFY(!f.find("joinButton")->isEnabled());
        // The refusal's message is what the sheet is expected to show as its subtitle.
        f.reply("POST rooms/9999/join", {{"error", "notFound"}, {"message", "Aucun salon ouvert avec ce code."}}, 404);
        // Five taps for four boxes: the fifth is ignored, so the code stays 9999 and the later
        // request goes to that path.
        for (int i = 0; i < 5; ++i)
            QVERIFY(f.tap("key_9"));
        QCOMPARE(f.find("codeBox3")->property("text").toString(), QStringLiteral("9"));
        QVERIFY(f.find("joinButton")->isEnabled());
        // A full code enables the button but sends nothing by itself; the request leaves on the
        // tap.
        QCOMPARE(f.requests("POST", "rooms/9999/join"), 0);
        QVERIFY(f.tap("joinButton"));
        QTRY_COMPARE(f.text("codeSubtitle"), QStringLiteral("Aucun salon ouvert avec ce code."));
        // A refusal empties the boxes and makes the first one active again. The second code, typed
        // below without erasing anything, depends on it.
        QCOMPARE(f.find("codeBox0")->property("text").toString(), QString());
        QVERIFY(f.find("codeBox0")->property("isActive").toBool());
        QTest::qWait(500);
        f.screen.savePng("rooms-join-refused");

        // The host is "u2", so "me" sees the guest's lobby. Sami is ready and "me" is not; Nora is
        // not ready either, but as the host she is left out, which gives "1 joueur".
        QJsonObject joined = room("1234", "quizrush", "u2",
                                  {player("u2", "Nora", true), player("me", "Moi"), player("u3", "Sami", false, true)});
        joined.insert("hostName", "Nora");
        f.reply("POST rooms/1234/join", {{"room", joined}});
        for (const char *k : {"1", "2", "3", "4"})
            QVERIFY(f.tap(QStringLiteral("key_") + QLatin1String(k)));
        QVERIFY(f.tap("joinButton"));
        QTRY_VERIFY(store->currentRoom());
        f.clock.advance(GamesStore::presentDelayMs);
        QTRY_VERIFY(f.shown("readyButton"));
        QTRY_VERIFY(f.sheetGone());
        QVERIFY(!f.shown("startMatch"));
        QVERIFY(!f.shown("addBot"));
        QVERIFY(!f.shown("inviteSection"));
        QVERIFY(f.shown("settingsByHost"));
        QCOMPARE(f.text("lobbyStatus"), QStringLiteral("1 joueur n'est pas encore prêt."));
        f.reply("POST rooms/1234/ready", QJsonObject());
        QVERIFY(f.tap("readyButton"));
        // The label turns at once, before the request is counted. The reply holds no room, so the
        // new state comes from the store alone.
        QCOMPARE(f.text("readyLabel"), QStringLiteral("Prêt · toucher pour annuler"));
        QTRY_COMPARE(f.requests("POST", "rooms/1234/ready"), 1);
        QCOMPARE(f.text("lobbyStatus"), QStringLiteral("Tout le monde est prêt. Nora va lancer la partie."));
        QTest::qWait(300);
        f.screen.savePng("rooms-lobby-guest");
    }

    void aLongPseudoKeepsToItsRoomRowAndItsSeat_data() { pseudoRows(); }

    // A host's pseudo in a public room's row, then in the lobby's seat, keeps
    // to one line inside its place, ending with an ellipsis when it is wider.
    void aLongPseudoKeepsToItsRoomRowAndItsSeat()
    {
        QFETCH(QString, pseudo);
        QFETCH(bool, cut);
        Fixture f;
        QVERIFY(f.open());
        GamesStore *store = f.store();
        // One object serves as the entry in the public list and as the reply to the join, so "me"
        // already has a seat in it.
        QJsonObject open = room("1234", "quizrush", "u2",
                                {player("u2", pseudo, true), player("me", "Moi"), player("u3", "Sami", false, true)}, true);
        open.insert("hostName", pseudo);
        f.reply("GET rooms/public", {{"rooms", QJsonArray{open}}});
        store->setSheet(GamesSheet::publicRooms(GameMode::named("quizrush")));
        QTRY_VERIFY(f.onScreen("publicRoom_1234"));
        QTest::qWait(500);
        const auto sceneRect = [](QQuickItem *item) {
            return item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
        };
        // Checks that the text is unchanged, stands on one line and is cut exactly when the row of
        // data says so, so a short pseudo that loses letters fails too. The drawn width may pass
        // the box by half a pixel, for rounding.
        const auto keepsToOneLine = [&](QQuickItem *holder, const QString &objectName, const QString &text) {
            auto *name = findIn(holder, objectName);
            QVERIFY(name);
            QCOMPARE(name->property("text").toString(), text);
            QCOMPARE(name->property("lineCount").toInt(), 1);
            QCOMPARE(name->property("truncated").toBool(), cut);
            const QRectF box = sceneRect(name);
            const QRectF room = sceneRect(holder);
            const qreal drawnWidth = name->property("contentWidth").toReal();
            QVERIFY2(room.contains(box) && drawnWidth <= box.width() + 0.5,
                     qPrintable(QStringLiteral("%1 wide drawn in %2 to %3, room %4 to %5")
                                    .arg(drawnWidth).arg(box.left()).arg(box.right()).arg(room.left()).arg(room.right())));
        };
        auto *row = f.find("publicRoom_1234");
        keepsToOneLine(row, QStringLiteral("roomLine"), "par " + pseudo);
        // A failed QVERIFY in the lambda returns from the lambda alone, so the test has to stop
        // itself here before it uses the items again.
        if (QTest::currentTestFailed())
            return;
        // The host's line must end before the join button starts, which being inside the row does
        // not ensure.
        QVERIFY(sceneRect(findIn(row, "roomLine")).right() <= sceneRect(findIn(row, "roomJoin")).left());
        const QString tag = QString::fromLatin1(QTest::currentDataTag()).replace(' ', '-');
        f.screen.savePng("rooms-public-pseudo-" + tag);

        f.reply("POST rooms/1234/join", {{"room", open}});
        QVERIFY(f.tap("roomJoin"));
        QTRY_VERIFY(store->currentRoom());
        f.clock.advance(GamesStore::presentDelayMs);
        QTRY_VERIFY(f.shown("readyButton"));
        QTRY_VERIFY(f.sheetGone());
        QTest::qWait(300);
        // The seat's objectName is built from the pseudo itself, after "p:", not from the user's
        // id.
        keepsToOneLine(f.find("seat_p:" + pseudo), QStringLiteral("seatName"), pseudo);
        f.screen.savePng("rooms-lobby-pseudo-" + tag);
    }

    void aLongPseudoKeepsItsInvitationChipNarrow_data() { pseudoRows(); }

    // A friend's chip in the host's invitation strip keeps its pseudo to one
    // line no wider than its avatar and the gap to the next chip, ending with
    // an ellipsis when the pseudo is wider.
    void aLongPseudoKeepsItsInvitationChipNarrow()
    {
        QFETCH(QString, pseudo);
        QFETCH(bool, cut);
        Fixture f;
        // Max is there to bring the list to the two friends that enterOwnRoom() waits for.
        QVERIFY(f.open({onlineFriend("f1", pseudo), onlineFriend("f2", "Max")}));
        QVERIFY(f.enterOwnRoom());
        QTest::qWait(300);
        f.scrollTo("lobbyScroll", f.find("invite_f1"));
        QTest::qWait(100);
        f.screen.savePng("rooms-lobby-invite-" + QString::fromLatin1(QTest::currentDataTag()).replace(' ', '-'));

        auto *chip = f.find("invite_f1");
        auto *avatar = findIn(chip, "inviteAvatar");
        auto *name = findIn(chip, "inviteName");
        QVERIFY(avatar && name);
        QCOMPARE(name->property("text").toString(), pseudo);
        QCOMPARE(name->property("lineCount").toInt(), 1);
        QCOMPARE(name->property("truncated").toBool(), cut);
        // The gap is read from the chips' own row, so the limit follows the layout. With an avatar
        // of 50 and a spacing of 10, a chip may be 60 wide at most.
        const qreal gap = chip->parentItem()->property("spacing").toReal();
        QVERIFY2(chip->width() <= avatar->width() + gap,
                 qPrintable(QStringLiteral("chip %1 wide, avatar %2").arg(chip->width()).arg(avatar->width())));
        const auto sceneRect = [](QQuickItem *item) {
            return item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
        };
        // The name's box must lie in the chip, and the check below keeps the drawn letters inside
        // that box. Together they keep the text from spilling over the next chip.
        QVERIFY(sceneRect(chip).contains(sceneRect(name)));
        QVERIFY2(name->property("contentWidth").toReal() <= name->width() + 0.5,
                 qPrintable(QStringLiteral("%1 drawn in %2").arg(name->property("contentWidth").toReal()).arg(name->width())));
    }

    // The host invites one friend while the other joins by the code; once
    // the invited one has joined too, no chip is left and the strip's title
    // goes with the last one.
    void theInvitationTitleGoesWithItsLastChip()
    {
        Fixture f;
        QVERIFY(f.open());
        QVERIFY(f.enterOwnRoom());
        // The reply holds no room, so an invitation by itself changes no seat. The chip of "f1" is
        // still there after Max has joined.
        f.reply("POST rooms/4821/invite", QJsonObject());
        QVERIFY(f.tap("invite_f1"));
        QTRY_COMPARE(f.requests("POST", "rooms/4821/invite"), 1);

        // The frame carries the full list of players, and Max's chip goes because he now has a
        // seat, though he was not invited from here.
        f.frame("room", {{"type", "room"},
                         {"room", room("4821", "quizrush", "me", {player("me", "Moi", true), player("f2", "Max")})}});
        QTRY_VERIFY(!f.shown("invite_f2"));
        QVERIFY(f.shown("inviteSection"));
        QVERIFY(f.shown("invite_f1"));

        f.frame("room", {{"type", "room"},
                         {"room", room("4821", "quizrush", "me",
                                       {player("me", "Moi", true), player("f2", "Max"), player("f1", "Léa")})}});
        QTRY_VERIFY(!f.shown("invite_f1"));
        // No wait here: once the last chip has gone, the title must have gone with it.
        QVERIFY(!f.shown("inviteSection"));
        QTest::qWait(300);
        f.screen.savePng("rooms-lobby-everyone-invited-seated");
    }

    // A host on the keyboard alone removes a player: Tab reaches the guest's
    // seat with its ring (the host's own takes no Tab), Return or Space opens
    // its menu under it, Escape closes the menu alone with the keyboard back
    // on the seat, and the menu's entry chosen from the keyboard sends the
    // removal, as the long press and its menu do.
    void keysRemoveAPlayerFromTheLobby_data()
    {
        // The key travels as an int and is turned back into a Qt::Key when it is pressed.
        QTest::addColumn<int>("key");
        QTest::newRow("Return") << int(Qt::Key_Return);
        QTest::newRow("Space") << int(Qt::Key_Space);
    }
    void keysRemoveAPlayerFromTheLobby()
    {
        QFETCH(int, key);
        Fixture f;
        QVERIFY(f.open());
        QVERIFY(f.enterOwnRoom());
        f.frame("room", {{"type", "room"},
                         {"room", room("4821", "quizrush", "me", {player("me", "Moi", true), player("f2", "Max")})}});
        QTRY_VERIFY(f.shown("seat_p:Max"));
        QTest::qWait(500);
        auto &view = f.screen.view();
        QVERIFY(f.screen.tabTo(QStringLiteral("seatKeys")));
        // The name "seatKeys" does not tell whose seat has the keyboard, so its parent is compared
        // with Max's seat.
        QCOMPARE(f.screen.keyboardIn(QStringLiteral("seatKeys"))->parentItem(), f.find("seat_p:Max"));
        QVERIFY(f.screen.ringShown(QStringLiteral("seatKeys")));
        // Pictures are taken for one of the two keys, as both rows would write to the same names.
        if (key == Qt::Key_Return)
            f.screen.savePng("rooms-lobby-seat-keyboard");
        QTest::keyClick(&view, Qt::Key(key));
        QTRY_VERIFY(f.shown("kickSeat"));
        QTest::keyClick(&view, Qt::Key_Escape);
        QTRY_VERIFY(!f.shown("kickSeat"));
        // The next key press goes to whatever holds the keyboard, so the ring must be back on the
        // seat before the menu is opened again.
        QTRY_VERIFY(f.screen.ringShown(QStringLiteral("seatKeys")));
        QVERIFY(f.shown("lobbyPage"));
        QTest::keyClick(&view, Qt::Key(key));
        QTRY_VERIFY(f.shown("kickSeat"));
        // The reply is a room without Max, and it is through this reply, with no frame, that his
        // seat disappears.
        f.reply("POST rooms/4821/kick", {{"room", room("4821", "quizrush", "me", {player("me", "Moi", true)})}});
        // Down moves to the menu's entry; the key under test then chooses it.
        QTest::keyClick(&view, Qt::Key_Down);
        if (key == Qt::Key_Return) {
            QTest::qWait(300);
            f.screen.savePng("rooms-lobby-seat-menu-keyboard");
        }
        QTest::keyClick(&view, Qt::Key(key));
        QTRY_COMPARE(f.requests("POST", "rooms/4821/kick"), 1);
        QCOMPARE(f.lastBody("POST", "rooms/4821/kick").value("userId").toString(), QStringLiteral("f2"));
        QTRY_VERIFY(!f.shown("seat_p:Max"));
    }

    void joinCodeSheetTakesTheKeyboard()
    {
        Fixture f;
        QVERIFY(f.open());
        GamesStore *store = f.store();
        store->setSheet(GamesSheet::of(GamesSheet::Kind::joinCode));
        QTRY_VERIFY(f.onScreen("key_9"));
        const auto box = [&](int i) { return f.find(QStringLiteral("codeBox") + QString::number(i))->property("text"); };
        auto &view = f.screen.view();

        // The letter is ignored and the keypad's digit counts like the others: 7, A, 3 fill two
        // boxes with 7 and 3. Backspace then takes back the 3, and 1 and 2 bring the code to 712.
        QTest::keyClick(&view, Qt::Key_7);
        QTest::keyClick(&view, Qt::Key_A);
        QTest::keyClick(&view, Qt::Key_3, Qt::KeypadModifier);
        QCOMPARE(box(0).toString(), QStringLiteral("7"));
        QCOMPARE(box(1).toString(), QStringLiteral("3"));
        QTest::keyClick(&view, Qt::Key_Backspace);
        QCOMPARE(box(1).toString(), QString());
        // Return with three digits does nothing, as the disabled button would.
        for (const auto k : {Qt::Key_1, Qt::Key_2, Qt::Key_Return})
            QTest::keyClick(&view, k);
        QCOMPARE(f.requests("POST", "rooms/712/join"), 0);
        // A tap on the on-screen keypad leaves the keyboard to the sheet.
        QVERIFY(f.tap("key_4"));
        // The tap has made the code 7124, so this 9 finds no free box and the last one still holds
        // 4.
        QTest::keyClick(&view, Qt::Key_9);
        QCOMPARE(box(3).toString(), QStringLiteral("4"));
        f.reply("POST rooms/7124/join", {{"error", "notFound"}, {"message", "Aucun salon ouvert avec ce code."}}, 404);
        // Enter on the numeric keypad sends the code as the button does, now that it has four
        // digits.
        QTest::keyClick(&view, Qt::Key_Enter, Qt::KeypadModifier);
        QTRY_COMPARE(f.text("codeSubtitle"), QStringLiteral("Aucun salon ouvert avec ce code."));
        QCOMPARE(f.requests("POST", "rooms/7124/join"), 1);

        // Escape dismisses the sheet as the drag does: the store's sheet goes too.
        QTest::keyClick(&view, Qt::Key_Escape);
        // The store's sheet and the drawn one are checked apart, as the second goes away with an
        // animation.
        QTRY_VERIFY(!store->sheet());
        QTRY_VERIFY(f.sheetGone());
    }

    void escapeClosesTheGameMenuThenTheSheet()
    {
        Fixture f;
        QVERIFY(f.open());
        GamesStore *store = f.store();
        store->setSheet(GamesSheet::createRoom(GameMode::named("unorush")));
        QTRY_VERIFY(f.onScreen("gamePicker"));
        QVERIFY(f.tap("gamePicker"));
        QTRY_VERIFY(f.shown("pick_quizrush"));
        // The first Escape belongs to the open game menu, the second to the sheet beneath it.
        QTest::keyClick(&f.screen.view(), Qt::Key_Escape);
        QTRY_VERIFY(!f.shown("pick_quizrush"));
        // Gives the sheet time to close if the same key had reached it too, so that the two checks
        // below mean something.
        QTest::qWait(100);
        QVERIFY(store->sheet());
        QVERIFY(f.shown("createRoomButton"));
        QTest::keyClick(&f.screen.view(), Qt::Key_Escape);
        QTRY_VERIFY(!store->sheet());
        QTRY_VERIFY(f.sheetGone());
    }

    void matchSessionCountsDownToThePlaceholder()
    {
        Fixture f;
        QVERIFY(f.open());
        GamesStore *store = f.store();
        MatchConfig config;
        config.game = GameMode::named("chessrush");
        config.players = {"Toi", "Ada", "Bao", "Cyd", "Dan", "Eva", "Fox"};
        // The session is set directly, with no room and no start frame, so the countdown is tested
        // on its own.
        store->setSession(GameSession::match(config));
        QTRY_VERIFY(f.shown("countdown"));
        // At 1550 ms the count shows 2; the 2400 ms added later bring the total to 3950, when the
        // game's view takes its place.
        f.clock.advance(1550);
        QTRY_COMPARE(f.text("countText"), QStringLiteral("2"));
        QTest::qWait(500);
        f.screen.savePng("rooms-countdown-7");
        f.clock.advance(2400);
        // Chess ends on a placeholder, where the quiz in the host's test opens its own view.
        QTRY_VERIFY(f.shown("gamePlaceholder"));
        QCOMPARE(f.text("placeholderNote"),
                 QStringLiteral("Le moteur de CHESSRUSH arrive bientôt.\nCe prototype montre seulement le lancement."));
        QTest::qWait(700);
        f.screen.savePng("rooms-placeholder");
        QVERIFY(f.tap("placeholderExit"));
        // Leaving the placeholder asks for no confirmation, unlike quitting a match.
        QVERIFY(!store->session());
    }

    void quickMatchThenPublicRooms()
    {
        Fixture f;
        f.reply("POST matchmaking", QJsonObject());
        f.reply("DELETE matchmaking", QJsonObject());
        QVERIFY(f.open());
        GamesStore *store = f.store();
        store->setSheet(GamesSheet::matchmaking(GameMode::named("unorush")));
        QTRY_VERIFY(f.shown("queueStatus"));
        QTRY_COMPARE(f.requests("POST", "matchmaking"), 1);
        QCOMPARE(f.text("queueStatus"), QStringLiteral("Recherche d'adversaires… 1/4"));
        QTest::qWait(500);
        f.screen.savePng("rooms-quickmatch-searching");
        // Four players fill the queue that stood at 1/4, which turns the status to ready and the
        // cancel label to the launch.
        f.frame("match", {{"type", "match"},
                          {"event", QJsonObject{{"kind", "queue"},
                                                {"players", QJsonArray{player("me", "Moi"), player("b1", "Ada"),
                                                                       player("b2", "Bao"), player("b3", "Cyd")}}}}});
        QTRY_COMPARE(f.text("queueStatus"), QStringLiteral("Partie prête"));
        QCOMPARE(f.text("queueCancelText"), QStringLiteral("Lancement…"));
        QTest::qWait(500);
        f.screen.savePng("rooms-quickmatch-full");

        // Two chess rooms and one quiz room. Room 3333 is full, with 2 players for 2 places, yet
        // it is listed and counted: 2 rooms under the chess filter, 3 once the filter is lifted.
        const QJsonObject a = room("1111", "chessrush", "u1", {player("u1", "Ada", true)}, true, 2);
        const QJsonObject b = room("2222", "quizrush", "u2", {player("u2", "Bao", true)}, true, 8);
        const QJsonObject c = room("3333", "chessrush", "u3", {player("u3", "Cyd", true), player("u4", "Dan")}, true, 2);
        f.reply("GET rooms/public", {{"rooms", QJsonArray{a, b, c}}});
        store->setSheet(GamesSheet::publicRooms(GameMode::named("chessrush")));
        // Replacing the matchmaking sheet with another one leaves the queue, without a tap on
        // cancel.
        QTRY_COMPARE(f.requests("DELETE", "matchmaking"), 1);
        QTRY_VERIFY(f.shown("publicRoom_3333"));
        QCOMPARE(f.text("roomsCount"), QStringLiteral("2 salons ouverts"));
        QVERIFY(!f.shown("publicRoom_2222"));
        QTest::qWait(500);
        f.screen.savePng("rooms-public-filtered");
        QVERIFY(f.tap("filter_all"));
        QTRY_VERIFY(f.shown("publicRoom_2222"));
        QCOMPARE(f.text("roomsCount"), QStringLiteral("3 salons ouverts"));

        auto *sheet = f.screen.find<QObject>("gamesSheet");
        QVERIFY(sheet);
        // Calls the sheet's own close by name, so the dismissal starts from the screen and the
        // store has to follow.
        QMetaObject::invokeMethod(sheet, "close");
        QTRY_VERIFY(!store->sheet());
        // Exactly one watch and one unwatch, in that order: changing the filter must not start a
        // second watch, and closing must end the first.
        QTRY_COMPARE(f.frameTypes(), (QStringList{"rooms_watch", "rooms_unwatch"}));
        // Still one request: the queue was left when the sheet changed, and closing the list of
        // rooms must not leave it again.
        QCOMPARE(f.requests("DELETE", "matchmaking"), 1);
    }
};

// The class has Q_OBJECT in a source file, so the output of moc is included below; without it the
// test's slots could not be found and run.
QTEST_MAIN(TestRoomScreens)

#include "tst_roomscreens.moc"

/*
 * Plays whole matches through the QML game screen over a local websocket. A test loads the view,
 * waits for its match_sync, then plays the referee: state() builds an event and send() pushes it
 * through the peer, the realtime socket and the store to the model. What the screen sends comes
 * back into received, where count() looks it up by type. The socket, store, clock, received and
 * seq are shared by all the tests, so later ones empty received before loading their own screen.
 * The helpers near the top measure what is really visible in the window.
 */
#include "RecordingHapticsDriver.h"
#include "ScreenTest.h"

#include "wire/Account.h"
#include "core/Defaults.h"
#include "core/Haptics.h"
#include "core/SecureStore.h"
#include "core/TestClock.h"
#include "games/GamesServices.h"
#include "games/GamesStore.h"
#include "intru/IntruGameModel.h"
#include "intru/IntruQml.h"
#include "net/Api.h"
#include "net/Realtime.h"
#include "net/ServerConfig.h"
#include "net/SessionToken.h"
#include "shell/ShellContext.h"
#include "shell/ShellQml.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QPointer>
#include <QQuickItem>
#include <QTest>
#include <QWebSocket>
#include <QWebSocketServer>

#include <functional>

using namespace velmorra;

namespace {

// Seat i gets the id u(i+1), in line with the player ids in properties(), so index 1 is u2, the
// account that initTestCase() loads. The list may hold at most four entries, because names.at()
// needs a valid index.
QJsonArray seatsJ(const QList<bool> &alive = {true, true, true, true})
{
    const QStringList names{"Ana", "Toi", "Bob", "Cy"};
    QJsonArray out;
    for (int i = 0; i < alive.size(); ++i)
        out.append(QJsonObject{{"userId", QStringLiteral("u%1").arg(i + 1)}, {"name", names.at(i)}, {"alive", alive.at(i)},
                               {"gone", false}, {"score", 0}, {"gain", 0}, {"voted", false}});
    return out;
}

// `count` seats around the table, all alive, me at index 1.
QJsonArray seatsAround(int count)
{
    // Eight names bound `count` at eight; the first four are the players of the configuration.
    const QStringList names{"Ana", "Toi", "Bob", "Cy", "Dana", "Eli", "Fatou", "Gus"};
    QJsonArray out;
    for (int i = 0; i < count; ++i)
        out.append(QJsonObject{{"userId", QStringLiteral("u%1").arg(i + 1)}, {"name", names.at(i)}, {"alive", true},
                               {"gone", false}, {"score", 0}, {"gain", 0}, {"voted", false}});
    return out;
}

// `text` is read as UTF-8 and copied into the JSON value, so a caller may pass the buffer of a
// temporary that lives until the end of the call.
QJsonObject clue(int seat, const char *text, int cycle)
{
    return {{"seat", seat}, {"text", text}, {"cycle", cycle}, {"pass", false}};
}

} // namespace

// The online impostor screen in a real window at 393 x 852, wired to the
// real games store and realtime socket, against a scripted socket peer that
// records what the screen sends.
class IntruGameScreenTests : public QObject {
    Q_OBJECT

    TestClock clock;
    // Members are built from top to bottom: haptics refers to defaults and driver, and token to
    // secure, so those come first. The store is declared after the realtime and api objects it
    // uses and is therefore destroyed before them.
    Defaults defaults;
    RecordingHapticsDriver driver;
    Haptics haptics{defaults, driver};
    MemorySecureStore secure;
    SessionToken token{secure};
    ShellContext context;
    IntruScreenServices services;

    QWebSocketServer peerServer{QStringLiteral("peer"), QWebSocketServer::NonSecureMode};
    // Filled in by the newConnection handler, so it stays null until the client has connected. As
    // a QPointer it falls back to null if the socket object is deleted.
    QPointer<QWebSocket> peer;
    QList<QJsonObject> received;
    std::unique_ptr<Api> api;
    std::unique_ptr<Realtime> realtime;
    std::unique_ptr<GamesStore> store;
    // Runs on across the tests and is not reset for a new screen, so frames keep rising in number
    // for the one store they all share.
    qint64 seq = 0;

    // The initial properties of the view. The store is passed as a QObject pointer it does not
    // give away, so this can only be called once initTestCase() has made the store. The mode,
    // rules and round count agree with the defaults in state(), so the first frame does not
    // contradict the configuration.
    QVariantMap properties()
    {
        MatchConfig config;
        config.game = GameMode::named(QStringLiteral("intrurush"));
        config.players = {"Ana", "Toi", "Bob", "Cy"};
        config.playerIDs = {"u1", "u2", "u3", "u4"};
        config.matchID = QStringLiteral("m1");
        config.isOnline = true;
        config.kind = MatchConfig::Kind::quick;
        config.settings.rounds = 2;
        config.settings.seconds = 30;
        config.settings.mode = QStringLiteral("fantome");
        config.settings.rules = {QStringLiteral("aware")};
        return {{"config", QVariant::fromValue(config)},
                {"exitLabel", QStringLiteral("Retour à Games")},
                {"store", QVariant::fromValue(static_cast<QObject *>(store.get()))}};
    }

    // One state frame of the match, as the referee sends it to me (seat 1),
    // with `extra` keys added or replaced and the `absent` ones left out.
    void state(const QString &phase, const QJsonObject &extra = {}, const QStringList &absent = {})
    {
        // The defaults describe a complete frame, so a test names only what differs. Extra keys go
        // in first and absent ones are taken out last, so a key given in both ends up missing. For
        // example, role "fantome" in `extra` with "word" in `absent` gives a ghost who is told no
        // word.
        QJsonObject s{{"kind", "state"}, {"matchId", "m1"}, {"seq", ++seq}, {"phase", phase}, {"round", 1},
                      {"rounds", 2}, {"cycle", 1}, {"seconds", 30}, {"mode", "fantome"},
                      {"rules", QJsonArray{"aware"}}, {"pairTheme", "animaux"},
                      {"mix", QJsonObject{{"intrus", 1}, {"fantome", 1}}}, {"me", 1}, {"word", "Chat"},
                      {"role", "civil"}, {"seats", seatsJ()}, {"order", QJsonArray{0, 1, 2, 3}},
                      {"clues", QJsonArray{}}, {"votes", QJsonArray{}}, {"events", QJsonArray{}}};
        for (auto it = extra.begin(); it != extra.end(); ++it)
            s.insert(it.key(), it.value());
        for (const auto &key : absent)
            s.remove(key);
        send(s);
    }

    // Needs a connected peer. The frame only travels once the event loop runs, so callers wait
    // with a QTRY macro or settle() before they look at the result.
    void send(const QJsonObject &event)
    {
        const QJsonObject frame{{"type", "match"}, {"event", event}};
        peer->sendTextMessage(QString::fromUtf8(QJsonDocument(frame).toJson(QJsonDocument::Compact)));
    }

    int count(const QString &type) const
    {
        return int(std::count_if(received.begin(), received.end(),
                                 [&](const QJsonObject &f) { return f.value("type") == type; }));
    }

    // Reads the model that the loaded view exposes as its `game` property; the cast gives null if
    // the property is missing or of another type.
    static IntruGameModel *model(ScreenTest &screen)
    {
        return qvariant_cast<IntruGameModel *>(screen.root()->property("game"));
    }

    // Lets the frame travel and the screen settle its animations.
    static void settle() { QTest::qWait(600); }

    static bool shown(QQuickItem *item)
    {
        // An item counts as shown only if it and all its ancestors are visible and not fully
        // transparent, since opacity is not inherited as a property value. A null item skips the
        // loop and gives false, so !shown() also holds for an item that was not found.
        for (auto *at = item; at; at = at->parentItem())
            if (!at->isVisible() || at->opacity() <= 0)
                return false;
        return item != nullptr;
    }

    // The part of an item that is drawn: what the window and every clipping
    // item above it leave.
    static QRectF drawn(QQuickItem *item)
    {
        // All rectangles are brought to scene coordinates before they are intersected, so that
        // they can be compared. A label spanning x 0 to 100 under a clipping parent that ends at
        // 80 comes back 80 wide. The item's own clip does not count, as the walk starts at its
        // parent.
        QRectF rect = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
        rect &= QRectF(0, 0, item->window()->width(), item->window()->height());
        for (auto *at = item->parentItem(); at; at = at->parentItem())
            if (at->clip())
                rect &= at->mapRectToScene(QRectF(0, 0, at->width(), at->height()));
        return rect;
    }

    static QList<QQuickItem *> textsOf(QQuickItem *from, const QString &text)
    {
        // Searches depth first below `from`, leaving out `from` itself. The text must match
        // exactly, so an elided string kept in the text property still matches; unreadClue()
        // checks truncation separately.
        QList<QQuickItem *> out;
        for (auto *child : from->childItems()) {
            if (child->inherits("QQuickText") && child->property("text").toString() == text && shown(child))
                out.append(child);
            out += textsOf(child, text);
        }
        return out;
    }

    // How the first of `said` that is not read whole in `row` is shown, or
    // nothing when each is shown once, inside the row, drawn whole, and on
    // more than one line only when a line cannot hold it.
    static QString unreadClue(QQuickItem *row, const QStringList &said)
    {
        const auto where = [](const QRectF &r) {
            return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
        };
        const QRectF rowRect = row->mapRectToScene(QRectF(0, 0, row->width(), row->height()));
        for (const QString &text : said) {
            const auto found = textsOf(row, text);
            // Zero hits means the clue is missing or hidden, and two or more that it is repeated.
            // Either way there is no single label to measure, so the later checks depend on this
            // one.
            if (found.size() != 1)
                return QStringLiteral("\"%1\" shown %2 times").arg(text).arg(found.size());
            QQuickItem *label = found.first();
            const QRectF rect = label->mapRectToScene(QRectF(0, 0, label->width(), label->height()));
            if (!rowRect.contains(rect))
                return QStringLiteral("\"%1\" at %2, outside its row at %3").arg(text, where(rect), where(rowRect));
            // Catches a label that lies inside its row but is cut by the window or by a clipping
            // ancestor, for instance a scrolled area. QRectF compares with a small tolerance, so
            // rounding in the mapping does not count as a cut.
            if (drawn(label) != rect)
                return QStringLiteral("\"%1\" at %2, drawn only at %3").arg(text, where(rect), where(drawn(label)));
            // The label's box can fit while its glyphs do not, so the painted width is compared as
            // well. Half a pixel is allowed for fractional text metrics.
            if (label->property("contentWidth").toReal() > label->width() + 0.5 || label->property("truncated").toBool())
                return QStringLiteral("\"%1\" %2 wide in %3").arg(text).arg(label->property("contentWidth").toReal())
                    .arg(label->width());
            // implicitWidth is what the text would need on a single line. A label 100 wide may
            // wrap a text that needs 140, but a text that needs 80 and still takes two lines has
            // been squeezed for no reason and is reported.
            if (label->property("lineCount").toInt() != 1 && label->implicitWidth() <= label->width())
                return QStringLiteral("\"%1\" on %2 lines").arg(text).arg(label->property("lineCount").toInt());
        }
        return {};
    }

private slots:
    void initTestCase()
    {
        // Port 0 lets the system choose a free port, so parallel runs do not collide. The
        // listening has to come first, because the address stored below contains the chosen port.
        QVERIFY(peerServer.listen(QHostAddress::LocalHost, 0));
        connect(&peerServer, &QWebSocketServer::newConnection, this, [this] {
            // A later connection would replace the peer, so frames are sent to the newest one. The
            // socket stays owned by the server, and its messages are parsed as they arrive and
            // appended in order.
            peer = peerServer.nextPendingConnection();
            connect(peer, &QWebSocket::textMessageReceived, this,
                    [this](const QString &text) { received.append(QJsonDocument::fromJson(text.toUtf8()).object()); });
        });
        defaults.setValue(ServerConfig::overrideKey, QStringLiteral("http://127.0.0.1:%1/").arg(peerServer.serverPort()));
        defaults.setValue(QStringLiteral("settings.haptics"), true);
        clock.setCurrentDateTime(QDateTime(QDate(2026, 3, 1), QTime(12, 0), Qt::UTC));
        // The token is stored and the address set before the store loads the account further down,
        // which is what leads to the connection.
        token.save(QStringLiteral("tok"));
        api = std::make_unique<Api>(defaults);
        realtime = std::make_unique<Realtime>(defaults, token, clock);
        store = std::make_unique<GamesStore>(*api, token, defaults, clock, GamesServices::of(realtime.get(), nullptr, nullptr));

        // The contexts and QML types must be in place before a test loads its first view, and they
        // hold plain pointers to members of this object, which outlives every screen.
        context.clock = &clock;
        context.defaults = &defaults;
        context.haptics = &haptics;
        ShellContext::setCurrent(&context);
        services.clock = &clock;
        services.haptics = &haptics;
        services.send = [this](const QJsonObject &frame) { return realtime->send(frame); };
        IntruScreenServices::setCurrent(&services);
        registerShellQml();
        registerIntruQml(&clock, &haptics);

        Account account;
        // u2 is index 1 in the player list, which makes this client the seat that state() calls
        // `me`.
        account.id = QStringLiteral("u2");
        store->load(account);
        QTRY_VERIFY(peer);
        QTRY_COMPARE(peer->state(), QAbstractSocket::ConnectedState);
        // Greets the client as the server would, then leaves a moment for whatever it sends on
        // connecting. Clearing afterwards lets the first test count from zero.
        peer->sendTextMessage(QStringLiteral(R"({"type":"hello"})"));
        QTest::qWait(100);
        received.clear();
    }

    // One screen goes through every phase, so each step builds on the one before: the deal must be
    // dismissed before the table can be used, and the word typed later has to clash with a clue
    // given earlier. It can skip clearing received because initTestCase() has just done so.
    void fromTheDealToTheResult()
    {
        ScreenTest screen;
        QVERIFY(screen.load(QStringLiteral("intru/IntruGameView.qml"), properties()));
        auto *game = model(screen);
        QVERIFY(game);
        QTRY_COMPARE(count("match_sync"), 1);
        QCOMPARE(received.first().value("matchId").toString(), QStringLiteral("m1"));

        // The deal: the card turns over by itself.
        state("dealing", {{"events", QJsonArray{QJsonObject{{"type", "deal"}}}}});
        QTRY_VERIFY(game->showsDeal());
        QTRY_VERIFY(shown(screen.find<QQuickItem>(QStringLiteral("intruDealTitle"))));
        auto *title = screen.find<QQuickItem>(QStringLiteral("intruDealTitle"));
        QCOMPARE(title->property("text").toString(), QStringLiteral("Tu es Civil"));
        // Real time passes while the title fades in, but the card turns on the virtual clock,
        // which has not moved yet. It is therefore still face down here, and turns exactly when
        // the clock is advanced.
        QVERIFY(!game->dealFaceUp());
        clock.advance(700);
        QVERIFY(game->dealFaceUp());
        settle();
        screen.savePng(QStringLiteral("intru-deal"));
        QVERIFY(screen.tap(QStringLiteral("intruDealDone")));
        QTRY_VERIFY(!shown(screen.find<QQuickItem>(QStringLiteral("intruDeal"))));

        // Another player speaks; their clue shows on the table.
        state("clues", {{"speaker", 0}, {"left", 25}});
        QTRY_COMPARE(game->instruction(), QStringLiteral("Ana cherche un indice…"));
        // The clue comes twice: in `clues` as part of the table's lasting state, and in `events`
        // as something that has just happened, which is what puts up the spoken card.
        state("clues", {{"speaker", 2}, {"left", 25}, {"clues", QJsonArray{clue(0, "griffes", 1)}},
                        {"events", QJsonArray{QJsonObject{{"type", "clue"}, {"seat", 0}, {"text", "griffes"}}}}});
        QTRY_VERIFY(game->showsSpoken());
        QTRY_VERIFY(shown(screen.find<QQuickItem>(QStringLiteral("intruSpokenCard"))));
        screen.savePng(QStringLiteral("intru-clues"));

        // My turn: the field takes the keyboard and the board replaces the table.
        state("clues", {{"speaker", 1}, {"left", 25}, {"clues", QJsonArray{clue(0, "griffes", 1), clue(2, "moustache", 1)}}});
        QTRY_COMPARE(game->dockFace(), QStringLiteral("clue"));
        QTRY_VERIFY(game->writing());
        settle();
        // Repeats the clue seat 0 gave in this cycle. The refusal is made on the client, so the
        // error can be read straight after the tap and no intru_clue frame has gone out after the
        // pause.
        QVERIFY(screen.typeInto(QStringLiteral("intruField"), QStringLiteral("griffes")));
        QTRY_COMPARE(game->clueText(), QStringLiteral("griffes"));
        QVERIFY(screen.tap(QStringLiteral("intruSend")));
        QCOMPARE(game->clueError(), QStringLiteral("Cet indice a déjà été donné."));
        settle();
        screen.savePng(QStringLiteral("intru-writing-refused"));
        QCOMPARE(count("intru_clue"), 0);
        // Replaces the refused text as a whole; typing again would have added to the "griffes"
        // still in the field.
        game->setClueText(QStringLiteral("ronronne"));
        QVERIFY(screen.tap(QStringLiteral("intruSend")));
        QTRY_COMPARE(count("intru_clue"), 1);
        QCOMPARE(received.last().value("text").toString(), QStringLiteral("ronronne"));

        // The vote: arrows between seats, and my tap votes.
        state("vote", {{"left", 20}, {"clues", QJsonArray{clue(0, "griffes", 1), clue(1, "ronronne", 1), clue(2, "moustache", 1)}},
                       {"votes", QJsonArray{QJsonObject{{"from", 0}, {"to", 2}}, QJsonObject{{"from", 3}, {"to", 2}}}}});
        QTRY_COMPARE(game->arrows().size(), 2);
        settle();
        auto *seat = screen.find<QQuickItem>(QStringLiteral("intruSeat0"));
        QVERIFY(seat);
        // The seat's own point (0, 0) is mapped to the scene, whose coordinates are those of the
        // window the click is sent to. The layout must have settled first, or the point would
        // belong to a seat still on the move.
        QTest::mouseClick(&screen.view(), Qt::LeftButton, {}, seat->mapToScene({0, 0}).toPoint());
        QTRY_COMPARE(count("intru_vote"), 1);
        QCOMPARE(received.last().value("target").toInt(), 0);
        settle();
        screen.savePng(QStringLiteral("intru-vote"));

        // The verdict, the last-chance guess and the round's end.
        state("reveal", {{"eliminated", QJsonObject{{"seat", 3}, {"role", "fantome"}, {"votes", 2}}},
                         {"seats", seatsJ({true, true, true, false})}});
        QTRY_COMPARE(game->stageOverlay(), QStringLiteral("elimination"));
        settle();
        screen.savePng(QStringLiteral("intru-elimination"));
        // Seat 3 is already marked out while it takes its last guess, so the overlay has to follow
        // the phase and not the list of living players.
        state("guess", {{"guess", QJsonObject{{"seat", 3}}}, {"seats", seatsJ({true, true, true, false})}});
        QTRY_COMPARE(game->stageOverlay(), QStringLiteral("guess"));
        settle();
        screen.savePng(QStringLiteral("intru-guess"));
        state("roundOver", {{"round", 2}, {"result", QJsonObject{{"winner", "civils"}, {"by", "vote"}, {"civil", "Chat"},
                                                                  {"intrus", "Tigre"}, {"theme", "animaux"}}}});
        QTRY_COMPARE(game->stageOverlay(), QStringLiteral("roundOver"));
        settle();
        screen.savePng(QStringLiteral("intru-roundover"));

        // The end of the match: the result with the server's XP.
        state("matchOver", {{"round", 2}, {"xp", 85}, {"ranking", QJsonArray{"u2", "u1", "u3", "u4"}}});
        // The model takes the XP from the frame, and the result view then appears through its
        // animations, hence a separate wait for each.
        QTRY_COMPARE(game->earned(), 85);
        QTRY_VERIFY(shown(screen.find<QQuickItem>(QStringLiteral("intruResultView"))));
        QTRY_VERIFY(shown(screen.find<QQuickItem>(QStringLiteral("rematchButton"))));
        screen.savePng(QStringLiteral("intru-result"));
    }

    // The deal as each player sees it.
    void dealTellsTheRoleTheThemeAndTheCounts_data()
    {
        // Each row gives the keys to change, the keys to leave out and what the card should then
        // show. The values must follow the order of these columns.
        QTest::addColumn<QJsonObject>("frame");
        QTest::addColumn<QStringList>("absent");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("word");
        QTest::addColumn<bool>("theme");
        QTest::addColumn<QString>("mix");
        QTest::newRow("civil-aware") << QJsonObject() << QStringList() << "Tu es Civil" << "Chat" << true
                                     << "1 imposteur et 1 fantôme parmi 4 joueurs.";
        // The ghost's frame has no word at all, and the card's word is then expected to be empty
        // while the theme and counts stay visible.
        QTest::newRow("fantome") << QJsonObject{{"role", "fantome"}} << QStringList{"word"} << "Tu es le Fantôme" << ""
                                 << true << "1 imposteur et 1 fantôme parmi 4 joueurs.";
        // With neither role nor mix in the frame the title falls back to the secret word and the
        // line on counts to the chaos text. The pair theme "all" names no theme, so that line is
        // hidden.
        QTest::newRow("untold-chaos")
            << QJsonObject{{"pairTheme", "all"}, {"mode", "chaos"}, {"rules", QJsonArray{}}}
            << QStringList{"role", "mix"} << "Ton mot secret" << "Chat" << false
            << "Mode Chaos : personne ne sait combien d'imposteurs se cachent à cette table.";
    }
    void dealTellsTheRoleTheThemeAndTheCounts()
    {
        QFETCH(QJsonObject, frame);
        QFETCH(QStringList, absent);
        QFETCH(QString, title);
        QFETCH(QString, word);
        QFETCH(bool, theme);
        QFETCH(QString, mix);
        // The list is shared, so a match_sync left from the row before would satisfy the wait for
        // one at once, before this screen had sent its own. The new one would then make two.
        received.clear();
        ScreenTest screen;
        QVERIFY(screen.load(QStringLiteral("intru/IntruGameView.qml"), properties()));
        auto *game = model(screen);
        QTRY_COMPARE(count("match_sync"), 1);
        // Added to the fetched copy of the row's frame, since the deal card is shown in answer to
        // a deal event and not to the phase alone.
        frame.insert("events", QJsonArray{QJsonObject{{"type", "deal"}}});
        state("dealing", frame, absent);
        QTRY_VERIFY(game->showsDeal());
        clock.advance(700);
        // The deal comes in on the frames' clock, which a busy machine slows.
        QTRY_VERIFY(shown(screen.find<QQuickItem>(QStringLiteral("intruDealTitle"))));
        QCOMPARE(screen.find<QQuickItem>(QStringLiteral("intruDealTitle"))->property("text").toString(), title);
        QCOMPARE(screen.find<QQuickItem>(QStringLiteral("intruDealCard"))->property("word").toString(), word);
        QCOMPARE(shown(screen.find<QQuickItem>(QStringLiteral("intruDealTheme"))), theme);
        QCOMPARE(screen.find<QQuickItem>(QStringLiteral("intruMixLine"))->property("text").toString(), mix);
        screen.savePng(QStringLiteral("intru-deal-") + QLatin1String(QTest::currentDataTag()));
    }

    // Press and release as the mouse gives them, the time between them on
    // the virtual clock: a real-time hold would depend on the machine's load.
    void aSeatTellsATapFromAHoldOnTheClock_data()
    {
        QTest::addColumn<int>("heldMs");
        QTest::addColumn<bool>("votes");
        // The two rows sit on either side of the limit: 499 ms is still a tap and votes, while 500
        // ms is already a hold and opens the reaction picker.
        QTest::newRow("lifted before half a second") << 499 << true;
        QTest::newRow("held half a second") << 500 << false;
    }
    void aSeatTellsATapFromAHoldOnTheClock()
    {
        QFETCH(int, heldMs);
        QFETCH(bool, votes);
        received.clear();
        ScreenTest screen;
        QVERIFY(screen.load(QStringLiteral("intru/IntruGameView.qml"), properties()));
        auto *game = model(screen);
        QTRY_COMPARE(count("match_sync"), 1);
        state("vote", {{"left", 20}});
        // Waits until the engine accepts a vote for seat 2; a tap before the frame arrived would
        // do nothing and look like a hold that failed to vote.
        QTRY_VERIFY(game->engine()->canVote(2));
        settle();
        auto *seat = screen.find<QQuickItem>(QStringLiteral("intruSeat2"));
        QVERIFY(seat);
        const QPoint at = seat->mapToScene({0, 0}).toPoint();
        QTest::mousePress(&screen.view(), Qt::LeftButton, {}, at);
        clock.advance(heldMs);
        QTest::mouseRelease(&screen.view(), Qt::LeftButton, {}, at);
        // The two results exclude each other. After a tap my vote is 2 and the picker is closed
        // (-1); after a hold the picker is open on seat 2 and no vote for it was cast. Both are
        // read from the model at once, without waiting for the socket.
        QCOMPARE(game->engine()->myVote() == 2, votes);
        QCOMPARE(game->pickerSeatOrNone(), votes ? -1 : 2);
    }

    // A clue being typed keeps the keyboard across a sheet or a dialog closed
    // by Escape: the game's focus comes back to the clue and the rest of the
    // clue reaches the field. Escape never leaves the match by itself.
    void aClueKeepsTheKeyboardAcrossASheet_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("overlay");
        // Each row pairs the button that opens an overlay with the object name of the overlay
        // itself.
        QTest::newRow("notebook") << QStringLiteral("intruNotebookButton") << QStringLiteral("intruNotebook");
        QTest::newRow("rules") << QStringLiteral("intruRulesButton") << QStringLiteral("intruRules");
        QTest::newRow("quit dialog") << QStringLiteral("intruQuitButton") << QStringLiteral("intruQuitDialog");
    }
    void aClueKeepsTheKeyboardAcrossASheet()
    {
        QFETCH(QString, button);
        QFETCH(QString, overlay);
        received.clear();
        ScreenTest screen;
        QVERIFY(screen.load(QStringLiteral("intru/IntruGameView.qml"), properties()));
        auto *game = model(screen);
        QTRY_COMPARE(count("match_sync"), 1);
        state("clues", {{"speaker", 1}, {"left", 25}});
        QTRY_COMPARE(game->dockFace(), QStringLiteral("clue"));
        QTRY_VERIFY(game->writing());
        settle();
        auto *field = screen.find<QQuickItem>(QStringLiteral("intruField"));
        // Active focus can arrive a little after the model says it is writing, and keys typed
        // before that would be lost.
        QTRY_VERIFY(field->hasActiveFocus());
        screen.type(QStringLiteral("ron"));
        QCOMPARE(game->clueText(), QStringLiteral("ron"));

        QVERIFY(screen.tap(button));
        // Looked up as a plain QObject, because only its properties are read and a popup need not
        // be an item in the visual tree.
        auto *popup = screen.find<QObject>(overlay);
        QTRY_VERIFY(popup->property("opened").toBool());
        // Shows that the overlay really took the keyboard; without this the return of focus below
        // would prove nothing.
        QVERIFY(!field->hasActiveFocus());
        QTest::keyClick(&screen.view(), Qt::Key_Escape);
        QTRY_VERIFY(!popup->property("visible").toBool());
        QTRY_VERIFY(game->writing());
        QVERIFY(field->hasActiveFocus());
        // Typed without touching the field again. The text becomes "ron" plus "ronne", so both the
        // focus and the cursor position must have survived the overlay.
        screen.type(QStringLiteral("ronne"));
        QCOMPARE(game->clueText(), QStringLiteral("ronronne"));
        QCOMPARE(count("intru_leave"), 0);
        QVERIFY(!game->confirmQuit());
    }

    void escapeClosesTheReactionPicker()
    {
        received.clear();
        ScreenTest screen;
        QVERIFY(screen.load(QStringLiteral("intru/IntruGameView.qml"), properties()));
        auto *game = model(screen);
        QTRY_COMPARE(count("match_sync"), 1);
        state("vote", {{"left", 20}});
        QTRY_VERIFY(game->engine()->canVote(2));
        settle();
        auto *seat = screen.find<QQuickItem>(QStringLiteral("intruSeat2"));
        const QPoint at = seat->mapToScene({0, 0}).toPoint();
        QTest::mousePress(&screen.view(), Qt::LeftButton, {}, at);
        // 500 ms is the shortest press that counts as a hold, so the release opens the picker and
        // does not vote.
        clock.advance(500);
        QTest::mouseRelease(&screen.view(), Qt::LeftButton, {}, at);
        QCOMPARE(game->pickerSeatOrNone(), 2);
        settle();
        QTest::keyClick(&screen.view(), Qt::Key_Escape);
        QCOMPARE(game->pickerSeatOrNone(), -1);
        // Nothing else is open: Escape leaves the match alone.
        settle();
        // The second Escape has nothing to close. That nothing happens cannot be waited for, so
        // the pause after it gives a wrongly opened dialog or a stray frame time to show up before
        // the checks.
        QTest::keyClick(&screen.view(), Qt::Key_Escape);
        settle();
        QVERIFY(!game->confirmQuit());
        QCOMPARE(count("intru_leave"), 0);
        QCOMPARE(count("intru_react"), 0);
    }

    // Every seat's clue chip, the speaker's grown one too, lies inside the
    // table and the window, whatever the number of seats around it.
    void everyClueChipStaysInsideTheTable_data()
    {
        QTest::addColumn<int>("seats");
        QTest::addColumn<int>("speaker");
        // No row lets seat 1 speak: that seat is mine, and my turn would put the writing board in
        // place of the table being measured.
        QTest::newRow("4 seats, the left one speaking") << 4 << 2;
        QTest::newRow("5 seats") << 5 << 3;
        QTest::newRow("6 seats") << 6 << 4;
        QTest::newRow("8 seats, the left one speaking") << 8 << 3;
        QTest::newRow("8 seats, the right one speaking") << 8 << 7;
    }
    void everyClueChipStaysInsideTheTable()
    {
        QFETCH(int, seats);
        QFETCH(int, speaker);
        // One clue for each of up to eight seats, with long words and spaces to make the chips
        // wide. The list must be at least as long as the largest seat count above.
        const char *const clues[] = {"couronne dorée", "extraordinaire", "mousquetaires", "anticonstitutionnel",
                                     "parapluie rouge", "chevalier noir", "boîte à musique", "grand escalier"};
        received.clear();
        ScreenTest screen;
        QVERIFY(screen.load(QStringLiteral("intru/IntruGameView.qml"), properties()));
        auto *game = model(screen);
        QTRY_COMPARE(count("match_sync"), 1);
        QJsonArray order;
        QJsonArray said;
        for (int i = 0; i < seats; ++i) {
            order.append(i);
            said.append(clue(i, clues[i], 1));
        }
        state("clues", {{"speaker", speaker}, {"left", 25}, {"seats", seatsAround(seats)}, {"order", order},
                        {"clues", said}});
        // The frame may seat more players than the four in the configuration; the engine follows
        // the frame, and the layout can only be measured once it has done so.
        QTRY_COMPARE(game->engine()->seats().size(), qsizetype(seats));
        settle();
        QVERIFY(!game->writing());

        auto *table = screen.find<QQuickItem>(QStringLiteral("intruTableSurface"))->parentItem();
        const QRectF tableRect = table->mapRectToScene(QRectF(0, 0, table->width(), table->height()));
        const QRectF windowRect(0, 0, screen.view().width(), screen.view().height());
        QVERIFY(windowRect.contains(tableRect));
        // Finds the first visible clue bubble below a seat, or null if the seat is missing or
        // shows none yet. A bubble without children is skipped because the chip to be measured is
        // its first child. The search is a std::function so that it can call itself.
        const auto bubbleOf = [&](int i) -> QQuickItem * {
            QQuickItem *bubble = nullptr;
            const std::function<void(QQuickItem *)> look = [&](QQuickItem *from) {
                for (auto *child : from->childItems()) {
                    if (!bubble && child->objectName() == QLatin1String("clueBubble") && shown(child)
                        && !child->childItems().isEmpty())
                        bubble = child;
                    look(child);
                }
            };
            if (auto *seat = screen.find<QQuickItem>(QStringLiteral("intruSeat%1").arg(i)))
                look(seat);
            return bubble;
        };
        // A loaded machine may take longer than the settling pause to show the last bubbles.
        for (int i = 0; i < seats; ++i)
            QTRY_VERIFY2(bubbleOf(i), qPrintable(QStringLiteral("seat %1").arg(i)));
        screen.savePng(QStringLiteral("intru-table-chips-%1-%2").arg(seats).arg(speaker));
        for (int i = 0; i < seats; ++i) {
            // Looked up again after the waiting, as the bubble seen earlier may have been replaced
            // while the others were appearing.
            QQuickItem *bubble = bubbleOf(i);
            QVERIFY2(bubble, qPrintable(QStringLiteral("seat %1").arg(i)));
            auto *chip = bubble->childItems().first();
            // Mapping to the scene includes any scaling above the chip, so the speaker's enlarged
            // chip is measured at the size it is drawn.
            const QRectF rect = chip->mapRectToScene(QRectF(0, 0, chip->width(), chip->height()));
            QVERIFY2(tableRect.contains(rect),
                     qPrintable(QStringLiteral("seat %1: chip %2,%3 %4x%5 outside the table %6,%7 %8x%9")
                                    .arg(i).arg(rect.x()).arg(rect.y()).arg(rect.width()).arg(rect.height())
                                    .arg(tableRect.x()).arg(tableRect.y()).arg(tableRect.width()).arg(tableRect.height())));
        }
    }

    // On the writing board every clue of every row is read whole at the
    // window's width: the chips go on to another line rather than past the
    // row's edge, and a clue wider than a line goes on within its chip.
    void everyClueOnTheBoardIsReadWhole_data()
    {
        QTest::addColumn<QStringList>("said");
        QTest::newRow("three clues") << QStringList{"Simpson", "Springfield !", "donuts"};
        QTest::newRow("three longer clues") << QStringList{"Instrument", "Conservatoire", "Pratique"};
        QTest::newRow("five clues") << QStringList{"Springfield !", "Homer", "jaune", "centrale", "Milhouse"};
        // The 24 capital Ms are too wide for one line, which covers the case where a clue has to
        // wrap inside its own chip.
        QTest::newRow("a clue as long as allowed, of wide letters")
            << QStringList{"Bart", QString(24, QLatin1Char('M')), "skate"};
    }
    void everyClueOnTheBoardIsReadWhole()
    {
        QFETCH(QStringList, said);
        received.clear();
        ScreenTest screen;
        QVERIFY(screen.load(QStringLiteral("intru/IntruGameView.qml"), properties()));
        auto *game = model(screen);
        QTRY_COMPARE(count("match_sync"), 1);
        // Ana and Bob have said a clue in each earlier cycle; my turn now.
        QJsonArray clues;
        // Cycles count from 1 and list positions from 0, so cycle 1 takes said.at(0). With three
        // clues the frame below is in cycle 3, and seats 0 and 2 have already spoken in it, so
        // their rows hold one clue for each cycle.
        for (int cycle = 1; cycle <= said.size(); ++cycle) {
            // The UTF-8 buffer is a temporary that lasts until the whole statement ends, long
            // enough for clue() to copy it.
            clues.append(clue(0, said.at(cycle - 1).toUtf8().constData(), cycle));
            clues.append(clue(2, QStringLiteral("bob%1").arg(cycle).toUtf8().constData(), cycle));
        }
        state("clues", {{"speaker", 1}, {"left", 25}, {"cycle", int(said.size())}, {"clues", clues}});
        QTRY_VERIFY(game->writing());
        settle();

        auto *row = screen.find<QQuickItem>(QStringLiteral("intruBoardRow0"));
        QVERIFY(row);
        QTRY_VERIFY(shown(row));
        const QRectF rowRect = row->mapRectToScene(QRectF(0, 0, row->width(), row->height()));
        const QRectF windowRect(0, 0, screen.view().width(), screen.view().height());
        // Checked before the clues, since unreadClue() measures them against the row and a row
        // reaching past the window would be a poor measure.
        QVERIFY(windowRect.contains(rowRect));
        // Turns the row's tag into a file name: ", " becomes one dash first, then each remaining
        // space, so "allowed, of wide" ends as "allowed-of-wide" without a double dash.
        screen.savePng("intru-board-clues-" + QString::fromLatin1(QTest::currentDataTag()).replace(", ", "-").replace(' ', '-'));

        const QString unread = unreadClue(row, said);
        QVERIFY2(unread.isEmpty(), qPrintable(unread));
    }

    // In the clue notebook too, at the window's width, each of a player's
    // clues is read whole: her chips go on to another line rather than past
    // the card's edge.
    void everyClueInTheNotebookIsReadWhole_data() { everyClueOnTheBoardIsReadWhole_data(); }
    // Takes its rows from the board test, so a row added there is tried here too. Qt Test finds
    // them through the function of the same name ending in _data.
    void everyClueInTheNotebookIsReadWhole()
    {
        QFETCH(QStringList, said);
        received.clear();
        ScreenTest screen;
        QVERIFY(screen.load(QStringLiteral("intru/IntruGameView.qml"), properties()));
        QTRY_COMPARE(count("match_sync"), 1);
        QJsonArray clues;
        for (int cycle = 1; cycle <= said.size(); ++cycle) {
            clues.append(clue(0, said.at(cycle - 1).toUtf8().constData(), cycle));
            clues.append(clue(2, QStringLiteral("bob%1").arg(cycle).toUtf8().constData(), cycle));
        }
        state("clues", {{"speaker", 3}, {"left", 25}, {"cycle", int(said.size()) + 1}, {"clues", clues}});
        settle();
        QVERIFY(screen.tap(QStringLiteral("intruNotebookButton")));
        auto *sheet = screen.find<QObject>(QStringLiteral("intruNotebook"));
        // The sheet slides in, and measuring during the movement would give positions that are not
        // final, hence the wait for `opened` and the pause after it.
        QTRY_VERIFY(sheet->property("opened").toBool());
        settle();

        auto *row = screen.find<QQuickItem>(QStringLiteral("notebookRow_0"));
        QVERIFY(row);
        QVERIFY(shown(row));
        screen.savePng("intru-notebook-clues-" + QString::fromLatin1(QTest::currentDataTag()).replace(", ", "-").replace(' ', '-'));
        const QString unread = unreadClue(row, said);
        QVERIFY2(unread.isEmpty(), qPrintable(unread));
    }

    void quittingSendsOneLeave()
    {
        received.clear();
        ScreenTest screen;
        QVERIFY(screen.load(QStringLiteral("intru/IntruGameView.qml"), properties()));
        int quits = 0;
        // Counts how often the model asks to be closed, apart from the frame it sends, so that the
        // test sees both effects of the one confirmation.
        QObject::connect(model(screen), &IntruGameModel::quit, [&quits] { ++quits; });
        QTRY_COMPARE(count("match_sync"), 1);
        state("clues", {{"speaker", 0}});
        settle();
        QVERIFY(screen.tap(QStringLiteral("intruQuitButton")));
        settle();
        screen.savePng(QStringLiteral("intru-quit"));
        QVERIFY(screen.tap(QStringLiteral("confirmButton")));
        QTRY_COMPARE(count("intru_leave"), 1);
        QCOMPARE(received.last().value("matchId").toString(), QStringLiteral("m1"));
        QCOMPARE(quits, 1);
        // The wait above ends at the first leave. This pause gives a second one time to reach the
        // peer, so that the count below can catch it.
        QTest::qWait(200);
        QCOMPARE(count("intru_leave"), 1);
    }

    // Runs once after the last test, while the store and the peer server still exist.
    void cleanupTestCase()
    {
        realtime->disconnect();
    }
};

// Supplies its own main(), so this test is a separate program from the one whose main() walks the
// registry, and the class is not registered there. The moc file has to be included because the
// Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(IntruGameScreenTests)
#include "tst_gamescreen.moc"

#include "HubScreenRig.h"
#include "friends/PlayerCard.h"
#include "hub/CarouselTimer.h"
#include "hub/HomePage.h"

#include <QJsonArray>
#include <QPointer>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

using namespace velmorra;

namespace {

QJsonObject onlineFriend(const QString &id, const QString &name)
{
    return {{"id", id}, {"name", name}, {"status", QJsonObject{{"kind", "online"}}}, {"level", 3}, {"weeklyPoints", 0}};
}

} // namespace

// The keyboard in the games universe on the real store. Escape goes back
// from a pushed page as the back button does, closes what lies over a page
// first, never leaves a match, a lobby or a party by itself, and the
// keyboard comes back to the field that was being typed in once a sheet is
// gone. Tab reaches the tabs, the home's cards, a list's rows and buttons
// and a sheet's keys, with a ring, and Return or Space does what a tap does.
class TestEscapeScreens : public QObject {
    Q_OBJECT

    struct Fixture : HubScreenRig {
        bool open()
        {
            reply("GET social", QJsonObject{{"friends", QJsonArray{onlineFriend("f1", "Léa")}},
                                            {"requests", QJsonArray()},
                                            {"sentRequests", QJsonArray()},
                                            {"suggestions", QJsonArray()},
                                            {"blocked", QJsonArray()},
                                            {"feed", QJsonArray()},
                                            {"conversations", QJsonArray()}});
            return load();
        }
        // The hub of universes, from which the games universe opens.
        bool openHub()
        {
            reply("GET social", QJsonObject{{"friends", QJsonArray()},
                                            {"requests", QJsonArray()},
                                            {"sentRequests", QJsonArray()},
                                            {"suggestions", QJsonArray()},
                                            {"blocked", QJsonArray()},
                                            {"feed", QJsonArray()},
                                            {"conversations", QJsonArray()}});
            return screen.load(QStringLiteral("shell/HubView.qml"),
                               {{QStringLiteral("revealed"), true},
                                {QStringLiteral("auth"), QVariant::fromValue(static_cast<QObject *>(&auth))}});
        }
        QQuickItem *friendsTab() const { return screen.find<QQuickItem>(QStringLiteral("friendsTab")); }

        // Shows the tab of `page` and pushes the page on its stack.
        void push(const QString &page)
        {
            GamesStore *s = store();
            if (page == QLatin1String("game page")) {
                s->setPlayPath({PlayRoute::game(QStringLiteral("chessrush"))});
            } else if (page == QLatin1String("family page")) {
                s->setPlayPath({PlayRoute::familyPage(GameFamily::bluff)});
            } else if (page == QLatin1String("friend requests")) {
                s->setProperty("tab", 1);
                friendsTab()->setProperty("showRequests", true);
            } else if (page == QLatin1String("chat")) {
                s->setProperty("tab", 2);
                s->setMessagesPath({QStringLiteral("f1")});
            } else {
                s->setProperty("tab", 4);
                s->setProfilePath({page == QLatin1String("settings") ? ProfileRoute::settings : ProfileRoute::personalInfo});
            }
        }
        bool pushed(const QString &page) const
        {
            GamesStore *s = store();
            if (page == QLatin1String("game page") || page == QLatin1String("family page"))
                return !s->playPath().isEmpty();
            if (page == QLatin1String("friend requests"))
                return friendsTab()->property("showRequests").toBool();
            if (page == QLatin1String("chat"))
                return !s->messagesPath().isEmpty();
            return !s->profilePath().isEmpty();
        }
        bool sheetShown() const
        {
            return screen.find<QObject>(QStringLiteral("gamesSheet"))->property("visible").toBool();
        }
        void escape() { QTest::keyClick(&screen.view(), Qt::Key_Escape); }
        void key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
        {
            QTest::keyClick(&screen.view(), Qt::Key(key), modifiers);
        }
        // Whether no stack slides and `item` stays where it is on screen for
        // a moment. A busy machine can stall a slide longer than that moment.
        bool still(QQuickItem *item) const
        {
            const auto items = screen.root()->findChildren<QQuickItem *>();
            for (auto *stack : items) {
                if (stack->inherits("QQuickStackView") && stack->property("busy").toBool())
                    return false;
            }
            const QPointF at = item->mapToScene({});
            QTest::qWait(150);
            return item->mapToScene({}) == at;
        }
    };

    static QStringList pages()
    {
        return {"game page", "family page", "friend requests", "chat", "settings", "personal information"};
    }

private slots:
    void escapeGoesBackFromAPushedPage_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<bool>("underASheet");
        for (const auto &page : pages()) {
            QTest::newRow(qPrintable(page)) << page << false;
            QTest::newRow(qPrintable(page + " under a sheet")) << page << true;
        }
    }
    void escapeGoesBackFromAPushedPage()
    {
        QFETCH(QString, page);
        QFETCH(bool, underASheet);
        Fixture f;
        QVERIFY(f.open());
        QSignalSpy left(f.screen.root(), SIGNAL(close()));
        f.push(page);
        QTest::qWait(600);
        QVERIFY(f.pushed(page));

        // A sheet over the page takes the first Escape alone.
        if (underASheet) {
            f.store()->setSheet(GamesSheet::of(GamesSheet::Kind::notifications));
            QTRY_VERIFY(f.screen.find<QObject>(QStringLiteral("gamesSheet"))->property("opened").toBool());
            f.escape();
            QTRY_VERIFY(!f.sheetShown());
            QVERIFY(!f.store()->sheet());
            QTest::qWait(100);
            QVERIFY(f.pushed(page));
        }
        f.escape();
        QTRY_VERIFY(!f.pushed(page));
        QCOMPARE(left.count(), 0);
        // On the home, the next Escape leaves the games universe; on another
        // tab's own page it leaves nothing.
        const bool home = f.store()->property("tab").toInt() == 0;
        QTest::qWait(400);
        f.escape();
        QTest::qWait(100);
        QCOMPARE(left.count(), home ? 1 : 0);
    }

    // Escape at the games universe's home, with nothing over it, goes back
    // to the hub as the swipe from the edge does, and the keyboard is on the
    // games universe's button again when the keyboard opened it.
    void escapeAtTheHomeGoesBackToTheHub_data()
    {
        QTest::addColumn<bool>("byKeyboard");
        QTest::newRow("opened by the keyboard") << true;
        QTest::newRow("opened by the pointer") << false;
    }
    void escapeAtTheHomeGoesBackToTheHub()
    {
        QFETCH(bool, byKeyboard);
        Fixture f;
        QVERIFY(f.openHub());
        if (byKeyboard) {
            QVERIFY(f.screen.tabTo(QStringLiteral("universe_games")));
            f.key(Qt::Key_Return);
        } else {
            QVERIFY(f.screen.tap(QStringLiteral("universe_games")));
        }
        QTRY_COMPARE(f.screen.root()->property("selected").toString(), QStringLiteral("games"));
        auto *hubPage = f.screen.find<QQuickItem>(QStringLiteral("hubScroller"));
        QTRY_VERIFY(!hubPage->isVisible());
        QTRY_VERIFY(f.screen.find<QQuickItem>(QStringLiteral("homeRoot")));
        QVERIFY(f.screen.find<QQuickItem>(QStringLiteral("homeRoot"))->isVisible());

        f.escape();
        QTRY_COMPARE(f.screen.root()->property("selected").toString(), QString());
        QTRY_VERIFY(hubPage->isVisible());
        QTRY_VERIFY(!f.screen.find<QQuickItem>(QStringLiteral("gamesLoader")));
        QCOMPARE(f.screen.holdsKeyboard(QStringLiteral("universe_games")), byKeyboard);
    }

    // What lies over the home takes Escape first, and a session or the
    // stake teaser keeps it: the games universe is left only from the home
    // itself.
    void escapeAtTheHomeClosesWhatLiesOverItFirst_data()
    {
        QTest::addColumn<QString>("over");
        QTest::newRow("sheet") << QStringLiteral("sheet");
        QTest::newRow("match") << QStringLiteral("match");
        QTest::newRow("stake teaser") << QStringLiteral("stake teaser");
    }
    void escapeAtTheHomeClosesWhatLiesOverItFirst()
    {
        QFETCH(QString, over);
        Fixture f;
        QVERIFY(f.open());
        QSignalSpy left(f.screen.root(), SIGNAL(close()));
        QTest::qWait(400);
        if (over == QLatin1String("sheet")) {
            f.store()->setSheet(GamesSheet::of(GamesSheet::Kind::notifications));
            QTRY_VERIFY(f.screen.find<QObject>(QStringLiteral("gamesSheet"))->property("opened").toBool());
            f.escape();
            QTRY_VERIFY(!f.sheetShown());
            QTest::qWait(100);
            QCOMPARE(left.count(), 0);
            f.escape();
            QTRY_COMPARE(left.count(), 1);
            return;
        }
        if (over == QLatin1String("match")) {
            MatchConfig config;
            config.game = GameMode::named(QStringLiteral("chessrush"));
            config.players = {"Toi", "Ada"};
            f.store()->setSession(GameSession::match(config));
            QTRY_VERIFY(f.screen.find<QQuickItem>(QStringLiteral("sessionCover")));
        } else {
            f.store()->setStakeMode(true);
            QTRY_COMPARE(f.screen.find<QQuickItem>(QStringLiteral("teaserLoader"))->opacity(), 1.0);
        }
        QTest::qWait(400);
        for (int i = 0; i < 3; ++i) {
            f.escape();
            QTest::qWait(200);
        }
        QCOMPARE(left.count(), 0);
    }

    void escapeLeavesNeitherAMatchNorALobby_data()
    {
        QTest::addColumn<int>("kind");
        QTest::newRow("lobby") << int(GameSession::Kind::room);
        QTest::newRow("match") << int(GameSession::Kind::match);
        QTest::newRow("party") << int(GameSession::Kind::party);
    }
    void escapeLeavesNeitherAMatchNorALobby()
    {
        QFETCH(int, kind);
        Fixture f;
        QVERIFY(f.open());
        // A page lies under the session; Escape must not pop it either.
        f.push(QStringLiteral("settings"));
        QTest::qWait(600);

        GameSession session = GameSession::party();
        if (kind == int(GameSession::Kind::room)) {
            GameRoom room;
            room.code = QStringLiteral("7124");
            room.game = GameMode::named(QStringLiteral("unorush"));
            room.hostName = QStringLiteral("Toi");
            room.maxPlayers = 4;
            room.players = {RoomPlayer{QStringLiteral("Toi"), QStringLiteral("u1"), true, false, false, false}};
            session = GameSession::room(room);
        } else if (kind == int(GameSession::Kind::match)) {
            MatchConfig config;
            config.game = GameMode::named(QStringLiteral("chessrush"));
            config.players = {"Toi", "Ada"};
            session = GameSession::match(config);
        }
        f.store()->setSession(session);
        QTRY_VERIFY(f.screen.find<QQuickItem>(QStringLiteral("sessionCover")));
        QTest::qWait(400);
        for (int i = 0; i < 3; ++i) {
            f.escape();
            QTest::qWait(200);
        }
        QVERIFY(f.store()->session());
        QVERIFY(f.screen.find<QQuickItem>(QStringLiteral("sessionCover")));
        QVERIFY(f.pushed(QStringLiteral("settings")));
    }

    // Tab reaches each of the five tabs with its ring, Return or Space shows
    // that tab, and the next Tab goes on to the next tab.
    void keysSwitchTheTabs_data()
    {
        QTest::addColumn<int>("tab");
        QTest::addColumn<int>("key");
        const QStringList titles{"Jouer", "Amis", "Messages", "Classement", "Profil"};
        for (int tab = 0; tab < titles.size(); ++tab) {
            QTest::newRow(qPrintable(titles[tab] + ", Return")) << tab << int(Qt::Key_Return);
            QTest::newRow(qPrintable(titles[tab] + ", Space")) << tab << int(Qt::Key_Space);
        }
    }
    void keysSwitchTheTabs()
    {
        QFETCH(int, tab);
        QFETCH(int, key);
        Fixture f;
        QVERIFY(f.open());
        f.store()->setProperty("tab", (tab + 1) % 5);
        QTest::qWait(400);
        const QString name = QStringLiteral("tabKeys_%1").arg(tab);
        QVERIFY(f.screen.tabTo(name));
        QVERIFY(f.screen.ringShown(name));
        if (tab == 2 && key == Qt::Key_Return)
            f.screen.savePng(QStringLiteral("games-tab-keyboard"));
        f.key(key);
        QTRY_COMPARE(f.store()->property("tab").toInt(), tab);
        if (tab < 4) {
            f.key(Qt::Key_Tab);
            QVERIFY(f.screen.keyboardIn(QStringLiteral("tabKeys_%1").arg(tab + 1)));
        }
    }

    // A tab left keeps no keyboard: what is typed after a tap on another
    // tab never reaches the field left behind, and the tab shown holds the
    // keyboard. Back on the first tab, typing goes on in its field.
    void aTabLeftKeepsNoKeyboard_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("field");
        QTest::addColumn<int>("to");
        QTest::newRow("friends search, then a chat") << "friends" << "friendSearchField" << 2;
        QTest::newRow("message field, then friends") << "chat" << "messageField" << 1;
        QTest::newRow("conversation search, then profile") << "messages" << "conversationSearch" << 4;
        QTest::newRow("game search, then ranking") << "game search" << "searchField" << 3;
        QTest::newRow("first name, then play") << "personal information" << "field_Prénom" << 0;
    }
    void aTabLeftKeepsNoKeyboard()
    {
        QFETCH(QString, page);
        QFETCH(QString, field);
        QFETCH(int, to);
        Fixture f;
        QVERIFY(f.open());
        // A chat lies open under the Messages tab the keyboard goes to.
        if (to == 2)
            f.store()->setMessagesPath({QStringLiteral("f1")});
        if (page == QLatin1String("friends") || page == QLatin1String("messages"))
            f.store()->setProperty("tab", page == QLatin1String("friends") ? 1 : 2);
        else if (page == QLatin1String("game search"))
            f.store()->setPlayPath({PlayRoute::search()});
        else
            f.push(page);
        const int from = f.store()->property("tab").toInt();
        auto *input = f.screen.find<QQuickItem>(field);
        QVERIFY(input && input->isVisible());
        QTRY_VERIFY_WITH_TIMEOUT(f.still(input), 15000);
        input->setProperty("text", QString());
        f.screen.tap(input);
        QTRY_VERIFY(input->hasActiveFocus());
        f.screen.type(QStringLiteral("ab"));

        QVERIFY(f.screen.tap(QStringLiteral("tab_%1").arg(to)));
        QTRY_COMPARE(f.store()->property("tab").toInt(), to);
        QVERIFY(!input->hasActiveFocus());
        const QStringList loaders{"playTab", "friendsLoader", "messagesLoader", "rankingLoader", "profileLoader"};
        auto *shown = f.screen.find<QQuickItem>(loaders.at(to));
        auto *holder = f.screen.view().activeFocusItem();
        QVERIFY2(holder == shown || shown->isAncestorOf(holder),
                 qPrintable(holder ? holder->objectName() + " " + holder->metaObject()->className() : "none"));
        f.screen.type(QStringLiteral("Salut toi"));
        f.key(Qt::Key_Return);
        f.screen.type(QStringLiteral("QQ"));
        QCOMPARE(input->property("text").toString(), QStringLiteral("ab"));

        QVERIFY(f.screen.tap(QStringLiteral("tab_%1").arg(from)));
        QTRY_VERIFY(input->hasActiveFocus());
        f.screen.type(QStringLiteral("c"));
        QCOMPARE(input->property("text").toString(), QStringLiteral("abc"));
    }

    // A friend's row, which holds the keyboard, asks for a chat through a
    // menu or a card lying over it: the Messages tab shows, and the keyboard
    // does not go back to the row left behind, where Return would open her
    // card again.
    void aTabLeftUnderAnOverlayKeepsNoKeyboard_data()
    {
        QTest::addColumn<QString>("overlay");
        QTest::newRow("row menu") << QStringLiteral("friendMenu");
        QTest::newRow("player card") << QStringLiteral("playerCardSheet");
    }
    void aTabLeftUnderAnOverlayKeepsNoKeyboard()
    {
        QFETCH(QString, overlay);
        Fixture f;
        QVERIFY(f.open());
        f.store()->setProperty("tab", 1);
        QTest::qWait(400);
        QVERIFY(f.screen.tabTo(QStringLiteral("friendKeys_f1")));
        const bool menu = overlay == QLatin1String("friendMenu");
        // The row menu goes with its row once the friends tab is left.
        const QPointer<QObject> over = menu
            ? f.screen.find<QQuickItem>(QStringLiteral("friendRow_f1"))->findChild<QObject *>(overlay)
            : f.screen.find<QObject>(overlay);
        QVERIFY(over);
        f.key(menu ? Qt::Key_Menu : Qt::Key_Return);
        QTRY_VERIFY(over->property("opened").toBool());
        if (menu) {
            f.key(Qt::Key_Down);
            f.key(Qt::Key_Down);
        } else {
            QVERIFY(f.screen.tabTo(QStringLiteral("cardMessage")));
        }
        f.key(Qt::Key_Return);
        QTRY_VERIFY(!over || !over->property("visible").toBool());
        // The keyboard's way back from the overlay runs once it has closed;
        // the card's chat opens a moment later.
        QTest::qWait(100);
        f.clock.advance(PlayerCard::messageDelayMs);
        QTRY_COMPARE(f.store()->property("tab").toInt(), 2);
        auto *holder = f.screen.view().activeFocusItem();
        QVERIFY(holder);
        QVERIFY2(!f.screen.find<QQuickItem>(QStringLiteral("friendsLoader"))->isAncestorOf(holder),
                 qPrintable(holder->objectName()));
        auto *messages = f.screen.find<QQuickItem>(QStringLiteral("messagesLoader"));
        // The menu's keyboard falls to the window, which passes Tab on to
        // the tab shown as well.
        QVERIFY2(holder == messages || messages->isAncestorOf(holder) || holder == f.screen.view().contentItem(),
                 qPrintable(holder->objectName()));
        f.key(Qt::Key_Return);
        QTest::qWait(200);
        QVERIFY(!f.screen.find<QObject>(QStringLiteral("playerCardSheet"))->property("visible").toBool());
        f.key(Qt::Key_Tab);
        QVERIFY(messages->isAncestorOf(f.screen.view().activeFocusItem()));
    }

    // Tab goes on from the cards in sight to a shelf whose cards the page
    // has not made yet: its link brings it into sight, and its cards follow.
    void keysReachTheCardsOfAShelfBelowThePage()
    {
        Fixture f;
        QVERIFY(f.open());
        QTest::qWait(600);
        const QString row = QStringLiteral("shelf_") + HomePage::familyShelves().first().title;
        QCOMPARE(f.screen.find<QQuickItem>(row)->property("count").toInt(), 0);
        QVERIFY(f.screen.tabTo(row));
        QVERIFY(f.screen.keyboardIn(row)->property("count").toInt() > 0);
        QVERIFY(f.screen.view().activeFocusItem()->objectName().startsWith(QLatin1String("card_")));
        QTRY_VERIFY(f.screen.ringShown(f.screen.view().activeFocusItem()->objectName()));
    }

    // A game card of the home, out of sight along its shelf, comes into
    // sight with its ring when Tab reaches it, and Return opens its game.
    void keysOpenAHomeCard()
    {
        Fixture f;
        QVERIFY(f.open());
        QTest::qWait(600);
        auto *shelf = f.screen.find<QQuickItem>(QStringLiteral("originalsShelf"));
        QVERIFY(shelf);
        QQuickItem *last = nullptr;
        QList<QQuickItem *> next{shelf};
        while (!next.isEmpty()) {
            auto *item = next.takeFirst();
            if (item->objectName().startsWith(QLatin1String("card_")))
                last = item;
            next.append(item->childItems());
        }
        QVERIFY(last);
        const QString name = last->objectName();
        QVERIFY(!QRectF(QPointF(), f.screen.view().size()).contains(last->mapRectToScene(last->boundingRect())));
        QVERIFY(f.screen.tabTo(name));
        QTest::qWait(100);
        QVERIFY(f.screen.ringShown(name));
        f.screen.savePng(QStringLiteral("games-home-card-keyboard"));
        f.key(Qt::Key_Return);
        QTRY_COMPARE(f.store()->playPath().size(), 1);
        QCOMPARE(f.store()->playPath().first().gameId, name.mid(5));
    }

    // The carousel holds its card while the keyboard is on one of its
    // buttons: the button keeps the keyboard and its ring, and Tab goes on
    // from it. Once the keyboard has gone on past the carousel, the card
    // stays its whole interval again and then turns.
    void keysHoldTheCarousel()
    {
        QTest::failOnWarning(QRegularExpression(QStringLiteral("activeFocusOnTab")));
        Fixture f;
        QVERIFY(f.open());
        auto *timer = f.screen.find<CarouselTimer>(QStringLiteral("carouselTimer"));
        QVERIFY(timer);
        QTRY_VERIFY(timer->onScreen());
        QVERIFY(timer->count() > 1);
        auto *list = f.screen.find<QQuickItem>(QStringLiteral("carouselList"));
        auto *card = list->property("currentItem").value<QQuickItem *>();
        QVERIFY(card);

        QVERIFY(f.screen.tabTo(QStringLiteral("promoPrimary")));
        auto *play = f.screen.keyboardIn(QStringLiteral("promoPrimary"));
        QCOMPARE(f.screen.keyboardIn(card->objectName()), card);
        f.clock.advance(CarouselTimer::advanceMs * 3);
        QTest::qWait(100);
        QCOMPARE(timer->current(), 0);
        QCOMPARE(list->property("currentItem").value<QQuickItem *>(), card);
        QCOMPARE(f.screen.keyboardIn(QStringLiteral("promoPrimary")), play);
        QVERIFY(f.screen.ringShown(QStringLiteral("promoPrimary")));
        f.screen.savePng(QStringLiteral("games-home-carousel-keyboard"));

        f.key(Qt::Key_Tab);
        QVERIFY(f.screen.keyboardIn(card->objectName()));
        QVERIFY(f.screen.tabTo(QStringLiteral("quick_createRoom")));
        f.clock.advance(CarouselTimer::advanceMs - 1);
        QCOMPARE(timer->current(), 0);
        f.clock.advance(1);
        QCOMPARE(timer->current(), 1);
        QVERIFY(f.screen.keyboardIn(QStringLiteral("quick_createRoom")));
    }

    // A friend's row and its button each take the keyboard: Space invites
    // her, Return on the row opens her card, Escape closes the card.
    void keysUseAFriendsRowAndItsButton()
    {
        Fixture f;
        QVERIFY(f.open());
        f.store()->setProperty("tab", 1);
        QTest::qWait(400);
        QVERIFY(f.screen.tabTo(QStringLiteral("friendKeys_f1")));
        QVERIFY(f.screen.ringShown(QStringLiteral("friendKeys_f1")));
        f.key(Qt::Key_Tab);
        QVERIFY(f.screen.ringShown(QStringLiteral("inviteToggle")));
        f.screen.savePng(QStringLiteral("friends-row-keyboard"));
        f.key(Qt::Key_Space);
        QTRY_VERIFY(f.store()->friends().first().isInvited);
        f.key(Qt::Key_Backtab, Qt::ShiftModifier);
        QVERIFY(f.screen.keyboardIn(QStringLiteral("friendKeys_f1")));
        f.key(Qt::Key_Return);
        auto *card = f.screen.find<QObject>(QStringLiteral("playerCardSheet"));
        QVERIFY(card);
        QTRY_VERIFY(card->property("opened").toBool());
        f.escape();
        QTRY_VERIFY(!card->property("visible").toBool());
        QTRY_VERIFY(f.screen.keyboardIn(QStringLiteral("friendKeys_f1")));
    }

    // A sheet opened from the home by the keyboard is used by it: its
    // buttons and its rows' buttons take Tab with their ring and Return or
    // Space, and Escape closes it with the keyboard back on what opened it.
    void keysUseASheet()
    {
        Fixture f;
        QVERIFY(f.open());
        const QJsonObject open{{"code", "1234"}, {"gameId", "quizrush"}, {"hostId", "u2"}, {"hostName", "Nora"},
                               {"isPublic", true}, {"maxPlayers", 4}, {"state", "waiting"},
                               {"settings", QJsonObject{{"rounds", 8}, {"seconds", 12}, {"theme", "all"},
                                                        {"difficulty", "mixed"}, {"rules", QJsonArray()},
                                                        {"mode", "classic"}}},
                               {"players", QJsonArray{QJsonObject{{"userId", "u2"}, {"name", "Nora"}, {"isHost", true},
                                                                  {"isReady", false}, {"isBot", false}}}}};
        f.reply("GET rooms/public", {{"rooms", QJsonArray{open}}});
        QTest::qWait(600);
        QVERIFY(f.screen.tabTo(QStringLiteral("quick_publicRooms")));
        QVERIFY(f.screen.ringShown(QStringLiteral("quick_publicRooms")));
        f.key(Qt::Key_Return);
        auto *sheet = f.screen.find<QObject>(QStringLiteral("gamesSheet"));
        QTRY_VERIFY(sheet->property("opened").toBool());
        QTRY_VERIFY(f.screen.find<QQuickItem>(QStringLiteral("publicRoom_1234")));
        QVERIFY(f.screen.tabTo(QStringLiteral("filter_quizrush")));
        QVERIFY(f.screen.ringShown(QStringLiteral("filter_quizrush")));
        auto *chip = f.screen.keyboardIn(QStringLiteral("filter_quizrush"));
        QVERIFY(!chip->property("on").toBool());
        f.key(Qt::Key_Space);
        QTRY_VERIFY(chip->property("on").toBool());
        QVERIFY(f.screen.tabTo(QStringLiteral("roomJoin")));
        QVERIFY(f.screen.ringShown(QStringLiteral("roomJoin")));
        QTest::qWait(300);
        f.screen.savePng(QStringLiteral("rooms-sheet-keyboard"));
        f.key(Qt::Key_Return);
        QTRY_COMPARE(f.requests("POST", "rooms/1234/join"), 1);
        f.escape();
        QTRY_VERIFY(!f.sheetShown());
        QVERIFY(!f.store()->sheet());
        QTRY_VERIFY(f.screen.keyboardIn(QStringLiteral("quick_publicRooms")));
    }

    // What is typed after a sheet closes by Escape reaches the field that was
    // being typed in before it opened.
    void typingGoesOnInTheFieldAfterASheet_data()
    {
        QTest::addColumn<QString>("field");
        QTest::newRow("friends search") << QStringLiteral("friendSearchField");
        QTest::newRow("first name") << QStringLiteral("field_Prénom");
        QTest::newRow("pseudo") << QStringLiteral("pseudoField");
    }
    void typingGoesOnInTheFieldAfterASheet()
    {
        QFETCH(QString, field);
        Fixture f;
        QVERIFY(f.open());
        if (field == QLatin1String("friendSearchField"))
            f.store()->setProperty("tab", 1);
        else
            f.push(QStringLiteral("personal information"));
        auto *input = f.screen.find<QQuickItem>(field);
        QVERIFY(input && input->isVisible());
        // The page slides in first: a tap on its way lands beside the field.
        QTRY_VERIFY_WITH_TIMEOUT(f.still(input), 15000);
        input->setProperty("text", QString());
        f.screen.tap(input);
        QTRY_VERIFY(input->hasActiveFocus());
        f.screen.type(QStringLiteral("ab"));

        // The friends tab's own sheet, opened by its button; elsewhere a sheet of the store.
        QObject *sheet = nullptr;
        if (field == QLatin1String("friendSearchField")) {
            sheet = f.screen.find<QObject>(QStringLiteral("addFriendSheet"));
            QVERIFY(f.screen.tap(QStringLiteral("addFriendButton")));
        } else {
            sheet = f.screen.find<QObject>(QStringLiteral("gamesSheet"));
            f.store()->setSheet(GamesSheet::of(GamesSheet::Kind::notifications));
        }
        QTRY_VERIFY(sheet->property("opened").toBool());
        QVERIFY(!input->hasActiveFocus());
        f.escape();
        QTRY_VERIFY(!sheet->property("visible").toBool());
        QTRY_VERIFY(input->hasActiveFocus());
        f.screen.type(QStringLiteral("c"));
        QCOMPARE(input->property("text").toString(), QStringLiteral("abc"));
    }
};

QTEST_MAIN(TestEscapeScreens)
#include "tst_escapescreens.moc"

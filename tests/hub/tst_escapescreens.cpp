#include "HubScreenRig.h"

#include <QJsonArray>
#include <QSignalSpy>
#include <QTest>

using namespace velmorra;

namespace {

QJsonObject onlineFriend(const QString &id, const QString &name)
{
    return {{"id", id}, {"name", name}, {"status", QJsonObject{{"kind", "online"}}}, {"level", 3}, {"weeklyPoints", 0}};
}

} // namespace

// Escape in the games universe on the real store: it goes back from a pushed
// page as the back button does, closes what lies over a page first, never
// leaves a match, a lobby or a party by itself, and the keyboard comes back
// to the field that was being typed in once a sheet is gone.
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
        // On the tab's own page, Escape leaves nothing: not the games universe either.
        QTest::qWait(400);
        f.escape();
        QTest::qWait(100);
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

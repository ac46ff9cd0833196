/*
 * Drives the messages screens in a real window, with presses, keys and clock steps, and checks
 * what they show, what the store holds and what the server was asked. Each test builds a Fixture,
 * scripts the replies, fills the store with social and thread, then opens a page; replies have to
 * be set before the step that asks for them. Live events are pushed as frames. Because sliding
 * pages take no input and rows are made on demand, tests settle or wait before they press, and
 * often save a picture of the page.
 */
#include "AwaitTask.h"
#include "PageWalk.h"
#include "RecordingHapticsDriver.h"
#include "ScreenTest.h"
#include "TinyGif.h"
#include "core/Haptics.h"
#include "friends/FriendsContext.h"
#include "friends/FriendsQml.h"
#include "hub/HubContext.h"
#include "hub/HubQml.h"
#include "messages/GifLoader.h"
#include "messages/MessagesQml.h"
#include "net/AvatarStore.h"
#include "shell/ShellContext.h"
#include "shell/ShellQml.h"
#include "tst_gamesstore.h"

#include <QHash>
#include <QSet>
#include <QJsonArray>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QQuickWindow>
#include <QTest>

#include <algorithm>
#include <cmath>

using namespace velmorra;

namespace {

// Taken once for the whole run. The message dates are counted back from it and the fixture's clock
// is set to it, so the ages on screen agree with the data.
const QDateTime now = QDateTime::currentDateTimeUtc();

// A game is added for the "playing" kind alone; the other kinds carry just their name.
QJsonObject pal(const QString &id, const QString &name, const QString &kind = QStringLiteral("online"))
{
    QJsonObject f = wire::friendDto(id, name);
    QJsonObject status{{"kind", kind}};
    if (kind == QLatin1String("playing"))
        status.insert("game", "Uno Rush");
    f.insert("status", status);
    return f;
}

// With read set, the message is marked as read 20 seconds after it was sent: one sent 5 minutes
// ago is 300 seconds old and was read 280 seconds ago.
QJsonObject text(const QString &id, int minutesAgo, bool fromMe, const QString &body, bool read = false)
{
    auto m = wire::message(id, now.addSecs(-60 * minutesAgo), fromMe, body);
    if (read)
        m.insert("readAt", wire::iso(now.addSecs(-60 * minutesAgo + 20)));
    return m;
}

// The preview and the GIF share one URL, so a single served file answers for both. The size is the
// one announced to the page and may differ from the file's own.
QJsonObject gifJson(const QString &id, const QUrl &url, int width, int height)
{
    return {{"id", id}, {"url", url.toString()}, {"preview", url.toString()},
            {"width", width}, {"height", height}, {"title", id}};
}

// One entry of the conversation list: the partner, the count of unread messages and the last
// message, which gives the row its text and time.
QJsonObject conversation(const QString &userId, int unread, const QJsonObject &last)
{
    return {{"userId", userId}, {"unread", unread}, {"last", last}};
}

// A GIF message has an empty text and carries its picture in media, in the form gifJson gives.
QJsonObject gifMessage(const QString &id, bool fromMe, const QJsonObject &media, int minutesAgo)
{
    return {{"id", id}, {"fromMe", fromMe}, {"kind", "gif"}, {"text", ""}, {"media", media},
            {"date", wire::iso(now.addSecs(-60 * minutesAgo))}};
}

// The first object named `objectName` under `from`, through object and
// visual children alike.
QObject *findUnder(QObject *from, const QString &objectName)
{
    if (!from)
        return nullptr;
    // An item made by a view may have a visual parent without being its QObject child, so both
    // lists are searched. A popup is no item and is reached through children alone.
    QObjectList next = from->children();
    if (auto *item = qobject_cast<QQuickItem *>(from))
        for (auto *child : item->childItems())
            next.append(child);
    // The direct children are compared before any of them is entered, so a near match wins over a
    // deeper one in an earlier branch. A null start gives null, which lets calls be chained on an
    // item that is not made yet.
    for (auto *child : next)
        if (child->objectName() == objectName)
            return child;
    for (auto *child : next)
        if (auto *found = findUnder(child, objectName))
            return found;
    return nullptr;
}

} // namespace

// The messages screens on the real store, its requests answered by a
// scripted server that also serves the GIF files.
class TestMessageScreens : public QObject {
    Q_OBJECT

    struct Fixture {
        // The harness comes first because the members after it take its clock, its defaults and
        // its api, directly or in the constructor.
        StoreHarness h;
        RecordingHapticsDriver driver;
        Haptics haptics{h.defaults, driver};
        ShellContext shell;
        HubContext hub;
        FriendsContext friends;
        GifLoader gifs;
        // Declared last and so destroyed first: the window and its QML go while the store and the
        // contexts they use still exist.
        ScreenTest screen;

        Fixture()
        {
            // The clock is set before any page is made, so the first texts already count from the
            // same moment as the messages.
            h.clock.setCurrentDateTime(now);
            driver.engine = true;
            // Each context is filled in before it is made current, so a page never meets one that
            // is half set.
            shell.clock = &h.clock;
            shell.defaults = &h.defaults;
            shell.haptics = &haptics;
            registerShellQml();
            ShellContext::setCurrent(&shell);
            hub.api = h.api.get();
            hub.token = &h.token;
            hub.defaults = &h.defaults;
            hub.clock = &h.clock;
            registerHubQml();
            HubContext::setCurrent(&hub);
            registerFriendsQml();
            FriendsContext::setCurrent(&friends);
            GifLoader::setCurrent(&gifs);
            registerMessagesQml();
            h.signIn("me");
            h.store->setTab(GamesTab::messages);
            // The chat with f1 is marked as read by merely being opened, so its reply is set for
            // every test. A test that opens another chat sets its own.
            h.reply("POST messages/f1/read", QByteArray("{}"));
        }
        // The refresh is awaited, so the friends and the conversations are in the store before a
        // page opens. A later call replaces the reply and refreshes the store again.
        void social(const QJsonArray &friendList, const QJsonArray &conversations = {})
        {
            h.reply("GET social", wire::social({{"friends", friendList}, {"conversations", conversations}}));
            awaitTask(h.store->refreshSocial());
        }
        // Loads the messages as the store would from the server. Called while the chat is open, it
        // stands for a new copy of the thread.
        void thread(const QString &userId, const QJsonArray &messages)
        {
            h.reply("GET messages/" + userId, QJsonObject{{"messages", messages}});
            awaitTask(h.store->loadMessages(userId));
        }
        // The file is served by the same server as the requests, under its own path, so it does
        // not mix with the replies of "gifs?q=".
        QUrl serveGif(const QString &name, const QByteArray &bytes)
        {
            h.reply("GET gifs/" + name, bytes);
            return h.server.baseUrl().resolved(QUrl("gifs/" + name));
        }
        bool open()
        {
            return screen.load(QStringLiteral("games/messages/MessagesView.qml"),
                               {{QStringLiteral("store"), QVariant::fromValue(static_cast<QObject *>(h.store.get()))}});
        }
        // The path is set before the page loads, so the chat is there from the start and no list
        // row has to be tapped. False means that the page did not load or that the thread did not
        // show in time.
        bool openChat(const QString &userId = QStringLiteral("f1"))
        {
            h.store->setMessagesPath({userId});
            if (!open() || !QTest::qWaitFor([&] { return shows("chatThread"); }))
                return false;
            // The stack takes no input while its page slides in.
            settle();
            return true;
        }
        // isVisible also takes the parents into account, so an item under a hidden page counts as
        // not shown.
        bool shows(const QString &objectName) const
        {
            auto *item = screen.find<QQuickItem>(objectName);
            return item && item->isVisible();
        }
        // "<absent>" keeps an item that does not exist apart from one whose text is empty.
        QString text(const QString &objectName) const
        {
            auto *item = screen.find<QQuickItem>(objectName);
            return item ? item->property("text").toString() : QStringLiteral("<absent>");
        }
        // Null when the row is not made, as happens to rows out of sight in a long thread, so
        // tests check it or bring the row into view first.
        QQuickItem *bubble(const QString &messageId) const
        {
            auto *row = screen.find<QQuickItem>("message-" + messageId);
            return row ? row->findChild<QQuickItem *>("bubbleArea") : nullptr;
        }
        // The scene's coordinates are those of the window, which is what the mouse functions of
        // QTest expect.
        QPoint centre(QQuickItem *item) const
        {
            return item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
        }
        // Until the page's slide has ended, however long a busy machine takes
        // to draw it: the stack takes no input while it moves.
        void settle()
        {
            // Grabbing the window forces a frame, and the fixed wait lets a slide get going; only
            // then is the stack asked whether it is still busy.
            screen.view().grabWindow();
            QTest::qWait(400);
            // On a page without a stack the loop has nothing to run over, so settle is then just
            // the frame and the wait.
            auto *nav = screen.find<QQuickItem>("messagesStack");
            for (auto *child : nav ? nav->childItems() : QList<QQuickItem *>{})
                if (child->inherits("QQuickStackView"))
                    QTRY_VERIFY_WITH_TIMEOUT(!child->property("busy").toBool(), 10000);
        }
    };

private slots:
    void aSentTextShowsTheServersCopy()
    {
        Fixture f;
        f.social({pal("f1", "Zoé")});
        f.thread("f1", {text("m1", 5, false, "On joue ?")});
        QVERIFY(f.openChat());
        // The reply gives the message the id m2, so the row waited for below can only be drawn
        // from the server's copy. One request shows that Return sent the text once.
        f.h.reply("POST messages/f1", QJsonObject{{"message", text("m2", 0, true, "Top")}});
        QVERIFY(f.screen.typeInto("messageField", "Top"));
        QTest::keyClick(&f.screen.view(), Qt::Key_Return);
        QTRY_VERIFY(f.screen.find<QQuickItem>("message-m2"));
        QCOMPARE(f.text("messageField"), QString());
        QCOMPARE(f.h.requestsTo("POST", "messages/f1").size(), 1);
    }

    void shiftReturnAddsALine()
    {
        Fixture f;
        f.social({pal("f1", "Zoé")});
        QVERIFY(f.openChat());
        QVERIFY(f.screen.typeInto("messageField", "un"));
        // Return alone would send. With Shift it adds a line, and the letters typed next must land
        // on that second line without anything being posted.
        QTest::keyClick(&f.screen.view(), Qt::Key_Return, Qt::ShiftModifier);
        for (const char c : QByteArray("deux"))
            QTest::keyClick(&f.screen.view(), c);
        QCOMPARE(f.text("messageField"), QStringLiteral("un\ndeux"));
        QVERIFY(f.h.requestsTo("POST", "messages/f1").isEmpty());
    }

    // Tab and Shift+Tab leave the message field for the buttons beside it,
    // as from any field, and type nothing into the message.
    void tabLeavesTheMessageField_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("lands");
        // The field stands between the two buttons: Tab goes on to the send button and Shift+Tab
        // back to the GIF button.
        QTest::newRow("Tab") << int(Qt::Key_Tab) << int(Qt::NoModifier) << QStringLiteral("sendButton");
        QTest::newRow("Shift+Tab") << int(Qt::Key_Backtab) << int(Qt::ShiftModifier) << QStringLiteral("gifButton");
    }
    void tabLeavesTheMessageField()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QString, lands);
        Fixture f;
        f.social({pal("f1", "Zoé")});
        QVERIFY(f.openChat());
        QVERIFY(f.screen.typeInto("messageField", "Salut"));
        auto *field = f.screen.find<QQuickItem>("messageField");
        QTRY_VERIFY(field->hasActiveFocus());
        // Qt reports Shift+Tab as its own key, Key_Backtab, with Shift still held, so the row
        // passes both.
        QTest::keyClick(&f.screen.view(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(f.text("messageField"), QStringLiteral("Salut"));
        QTRY_VERIFY(f.screen.find<QQuickItem>(lands)->hasActiveFocus());
        // visualFocus is set when the focus came from the keyboard, so this tells a real Tab from
        // a focus moved in some other way.
        QVERIFY(f.screen.find<QQuickItem>(lands)->property("visualFocus").toBool());
        QVERIFY(!field->hasActiveFocus());
    }

    // Return on the send button, reached with Tab, sends the message once.
    // The button turns off with the emptied draft; the keyboard goes back to
    // the message field, so the next message is typed at once.
    void aSendFromTheButtonGivesTheKeyboardBackToTheField()
    {
        Fixture f;
        f.social({pal("f1", "Zoé")});
        f.thread("f1", {text("m1", 5, false, "On joue ?")});
        QVERIFY(f.openChat());
        // Set before the key is pressed, because the send leaves as soon as Return reaches the
        // button.
        f.h.reply("POST messages/f1", QJsonObject{{"message", text("m2", 0, true, "Top")}});
        QVERIFY(f.screen.typeInto("messageField", "Top"));
        QTest::keyClick(&f.screen.view(), Qt::Key_Tab);
        QTRY_VERIFY(f.screen.find<QQuickItem>("sendButton")->hasActiveFocus());
        QTest::keyClick(&f.screen.view(), Qt::Key_Return);
        QTRY_VERIFY(f.screen.find<QQuickItem>("message-m2"));
        QCOMPARE(f.h.requestsTo("POST", "messages/f1").size(), 1);
        QTRY_VERIFY(f.screen.find<QQuickItem>("messageField")->hasActiveFocus());
        // type goes to whatever has the focus, with no click first, so the text can appear only if
        // the field really took the keyboard back.
        f.screen.type(QStringLiteral("Encore"));
        QCOMPARE(f.text("messageField"), QStringLiteral("Encore"));
    }

    void focusChangesBringTheThreadBackToItsEnd()
    {
        Fixture f;
        f.social({pal("f1", "Zoé")});
        QJsonArray many;
        // Thirty messages, one minute apart, make the thread longer than its view, without which
        // it could not leave its end.
        for (int i = 0; i < 30; ++i)
            many.append(text(QStringLiteral("m%1").arg(i), 60 - i, i % 3 == 0, QStringLiteral("Message %1").arg(i)));
        f.thread("f1", many);
        QVERIFY(f.openChat());
        auto *thread = f.screen.find<QQuickItem>("chatThread");
        QTRY_VERIFY(thread->property("atYEnd").toBool());
        // Jumps to the top and reports whether the thread really left its end; otherwise the waits
        // that follow would pass without proving anything.
        const auto scrollUp = [&] {
            // The top is originY and not 0, since a list view may start its content elsewhere.
            thread->setProperty("contentY", thread->property("originY"));
            return !thread->property("atYEnd").toBool();
        };

        // First case: the field gains the focus, and the thread must come back down.
        QVERIFY(scrollUp());
        QVERIFY(f.screen.tap(QStringLiteral("messageField")));
        QTRY_VERIFY(f.screen.find<QQuickItem>("messageField")->hasActiveFocus());
        QTRY_VERIFY(thread->property("atYEnd").toBool());

        // Second case: a tap on the day label takes the focus away from the field, and the thread
        // must again return to its end.
        QVERIFY(scrollUp());
        f.screen.tap(f.screen.find<QQuickItem>("threadDay"));
        QTRY_VERIFY(!f.screen.find<QQuickItem>("messageField")->hasActiveFocus());
        QTRY_VERIFY(thread->property("atYEnd").toBool());
    }

    // A drawn thread that loses rows, or receives a shorter copy from the
    // server, redraws without a script error.
    void aDrawnThreadReplacedByAShorterOneRedrawsCleanly_data()
    {
        QTest::addColumn<bool>("block");
        QTest::addColumn<int>("left");
        // The expected 6 means that a shorter copy from the server takes no message out of the
        // store. Blocking the partner removes the whole thread, hence 0.
        QTest::newRow("the server's shorter thread") << false << 6;
        QTest::newRow("the partner blocked") << true << 0;
    }
    void aDrawnThreadReplacedByAShorterOneRedrawsCleanly()
    {
        QFETCH(bool, block);
        QFETCH(int, left);
        Fixture f;
        f.social({pal("f1", "Zoé")});
        QJsonArray six;
        for (int i = 0; i < 6; ++i)
            six.append(text(QStringLiteral("m%1").arg(i), 30 - i, i % 2 == 0, QStringLiteral("Message %1").arg(i)));
        f.thread("f1", six);
        QVERIFY(f.openChat());
        // The last row must be drawn before the change, since the test is about rows that exist
        // and then lose their message.
        QTRY_VERIFY(f.screen.find<QQuickItem>("message-m5"));
        // Set once the chat is drawn, so only warnings from ChatView.qml during the redraw fail
        // the test.
        QTest::failOnWarning(QRegularExpression(QStringLiteral("ChatView\\.qml")));
        if (block) {
            f.h.reply("POST blocks", QByteArray("{}"));
            f.h.store->block("f1", "Zoé");
        } else {
            // The same thread loaded again with its first two messages, as the server would answer
            // a new request.
            f.thread("f1", {six[0], six[1]});
        }
        f.settle();
        QCOMPARE(f.h.store->conversations().value("f1").size(), left);
    }

    void aFailedTextReturnsToTheDraft()
    {
        Fixture f;
        f.social({pal("f1", "Zoé")});
        QVERIFY(f.openChat());
        // The refusal carries a message of its own, and that text is what the toast must show.
        f.h.reply("POST messages/f1", QByteArray(R"({"error":"blocked","message":"Ce joueur ne reçoit pas tes messages."})"),
                  403);
        QVERIFY(f.screen.typeInto("messageField", "Coucou"));
        QTest::keyClick(&f.screen.view(), Qt::Key_Return);
        QTRY_COMPARE(f.h.store->toast().value_or(QString()), QStringLiteral("Ce joueur ne reçoit pas tes messages."));
        // The draft is emptied on sending and filled again on failure, so the text is waited for
        // rather than read at once.
        QTRY_COMPARE(f.text("messageField"), QStringLiteral("Coucou"));
    }

    // The chat is read by looking only while its window shows it: hidden,
    // what comes counts as unread; shown again, the chat is read.
    void aHiddenWindowMarksNothingRead()
    {
        Fixture f;
        f.social({pal("f1", "Zoé")});
        f.thread("f1", {text("m1", 5, false, "Salut")});
        QVERIFY(f.openChat());
        QTRY_VERIFY(!f.h.requestsTo("POST", "messages/f1/read").isEmpty());
        // The wait lets the marks sent by the opening arrive, so the count taken next is a steady
        // base for the comparisons below.
        QTest::qWait(100);
        const auto reads = f.h.requestsTo("POST", "messages/f1/read").size();

        f.screen.view().hide();
        // Hiding takes effect through events, so the store is waited for; a message pushed too
        // early would still count as seen.
        QTRY_VERIFY(!f.h.store->messagesSeen());
        f.h.frame({{"type", "message"}, {"withUserId", "f1"}, {"message", text("m2", 0, false, "Tu es là ?")}});
        // The row is made although the window is hidden, so the missing read mark is not due to
        // the message being late.
        QTRY_VERIFY(f.screen.find<QQuickItem>("message-m2"));
        QTest::qWait(100);
        QCOMPARE(f.h.requestsTo("POST", "messages/f1/read").size(), reads);
        QCOMPARE(f.h.store->totalUnread(), 1);

        f.screen.view().show();
        // Showing the window is not enough: it must also be the active one for the chat to count
        // as looked at.
        f.screen.view().requestActivate();
        QTRY_COMPARE(f.h.store->totalUnread(), 0);
        // One more than before: being shown again marks the chat once, not once for each message.
        QTRY_COMPARE(f.h.requestsTo("POST", "messages/f1/read").size(), reads + 1);
    }

    // Each message that comes to the open chat is marked read once.
    void aMessageComingToTheOpenChatIsMarkedReadOnce()
    {
        Fixture f;
        f.social({pal("f1", "Zoé")});
        f.thread("f1", {text("m1", 5, false, "Salut")});
        QVERIFY(f.openChat());
        QTRY_VERIFY(!f.h.requestsTo("POST", "messages/f1/read").isEmpty());
        QTest::qWait(100);
        const auto reads = f.h.requestsTo("POST", "messages/f1/read").size();

        // The chat is open, shown and active here, so the same frame that stays unread in the
        // hidden case must be marked at once.
        f.h.frame({{"type", "message"}, {"withUserId", "f1"}, {"message", text("m2", 0, false, "Tu es là ?")}});
        QTRY_VERIFY(f.screen.find<QQuickItem>("message-m2"));
        QTRY_COMPARE(f.h.requestsTo("POST", "messages/f1/read").size(), reads + 1);
        // The first check would pass while a second mark was still on its way, so the count is
        // read again after a wait.
        QTest::qWait(100);
        QCOMPARE(f.h.requestsTo("POST", "messages/f1/read").size(), reads + 1);
        QCOMPARE(f.h.store->totalUnread(), 0);
    }

    // The player card and the GIF sheet pulled up to its full height hide
    // the whole chat: what comes meanwhile counts as unread, and is read
    // once the sheet has gone.
    void aLargeSheetOverTheChatMarksNothingRead_data()
    {
        QTest::addColumn<QString>("sheetName");
        QTest::newRow("player card") << QStringLiteral("playerCardSheet");
        QTest::newRow("GIF sheet pulled up") << QStringLiteral("gifPickerSheet");
    }
    void aLargeSheetOverTheChatMarksNothingRead()
    {
        QFETCH(QString, sheetName);
        Fixture f;
        f.social({pal("f1", "Zoé")});
        f.thread("f1", {text("m1", 5, false, "Salut")});
        // Answers the trending request that the GIF sheet sends on opening; the player card makes
        // no use of it.
        f.h.reply("GET gifs?q=&offset=0", QJsonObject{{"gifs", QJsonArray{}}});
        QVERIFY(f.openChat());
        QTRY_VERIFY(!f.h.requestsTo("POST", "messages/f1/read").isEmpty());
        QTest::qWait(100);
        const auto reads = f.h.requestsTo("POST", "messages/f1/read").size();

        // Looked up as a QObject because a sheet is a popup, which is no QQuickItem.
        auto *sheet = f.screen.find<QObject>(sheetName);
        QVERIFY(sheet);
        QVERIFY(f.screen.tap(sheetName == QLatin1String("playerCardSheet") ? QStringLiteral("chatProfileButton")
                                                                           : QStringLiteral("gifButton")));
        QTRY_VERIFY(sheet->property("opened").toBool());
        // The GIF sheet opens at part of its height and leaves some of the chat in sight, so it
        // has to be expanded to hide the chat as the card does.
        if (sheetName == QLatin1String("gifPickerSheet"))
            sheet->setProperty("expanded", true);
        f.h.frame({{"type", "message"}, {"withUserId", "f1"}, {"message", text("m2", 0, false, "Tu es là ?")}});
        QTRY_VERIFY(f.screen.find<QQuickItem>("message-m2"));
        QTest::qWait(100);
        QCOMPARE(f.h.requestsTo("POST", "messages/f1/read").size(), reads);
        QCOMPARE(f.h.store->totalUnread(), 1);

        // close is a method of the QML side, so it is called by name through the meta-object.
        QVERIFY(QMetaObject::invokeMethod(sheet, "close"));
        // visible turns false once the closing has ended, which is the moment from which the chat
        // counts as seen again.
        QTRY_VERIFY(!sheet->property("visible").toBool());
        QTRY_COMPARE(f.h.store->totalUnread(), 0);
        QTRY_COMPARE(f.h.requestsTo("POST", "messages/f1/read").size(), reads + 1);
    }

    // A window the person has left for another one is not looked at, though
    // it still shows: what comes counts as unread until the person is back
    // at it. What moves in it goes on moving.
    void aWindowLeftForAnotherMarksNothingRead()
    {
        Fixture f;
        f.social({pal("f1", "Zoé")});
        f.thread("f1", {text("m1", 5, false, "Salut")});
        QVERIFY(f.openChat());
        QTRY_VERIFY(!f.h.requestsTo("POST", "messages/f1/read").isEmpty());
        QTest::qWait(100);
        const auto reads = f.h.requestsTo("POST", "messages/f1/read").size();

        // A plain second window takes the activation away without hiding the first one.
        QWindow other;
        other.resize(200, 200);
        other.show();
        other.requestActivate();
        QTRY_VERIFY(!f.screen.view().isActive());
        // Being still exposed is what sets this case apart from the hidden window: only the
        // activation is lost.
        QVERIFY(f.screen.view().isExposed());
        f.h.frame({{"type", "message"}, {"withUserId", "f1"}, {"message", text("m2", 0, false, "Tu es là ?")}});
        QTRY_VERIFY(f.screen.find<QQuickItem>("message-m2"));
        QTest::qWait(100);
        QCOMPARE(f.h.requestsTo("POST", "messages/f1/read").size(), reads);
        QCOMPARE(f.h.store->totalUnread(), 1);
        f.h.frame({{"type", "typing"}, {"fromUserId", "f1"}});
        QObject *dots = nullptr;
        // The typing row is made some time after the frame, so the search is repeated until it
        // finds the dots; it accepts a null start in the meantime.
        QTRY_VERIFY((dots = findUnder(f.screen.find<QQuickItem>("typingBubble"), "typingDot")));
        // The dots run while the message stays unread: motion depends on the window being shown,
        // reading on its being active.
        QTRY_VERIFY(dots->property("running").toBool());

        f.screen.view().requestActivate();
        QVERIFY(QTest::qWaitForWindowActive(&f.screen.view()));
        QTRY_COMPARE(f.h.store->totalUnread(), 0);
        // Coming back marks the chat once, for the message that arrived meanwhile.
        QTRY_COMPARE(f.h.requestsTo("POST", "messages/f1/read").size(), reads + 1);
    }

    void aLongPressOpensTheReactionPicker()
    {
        Fixture f;
        f.social({pal("f1", "Zoé")});
        f.thread("f1", {text("m1", 5, false, "Bien joué !")});
        QVERIFY(f.openChat());
        f.settle();
        auto *bubble = f.bubble("m1");
        QVERIFY(bubble);
        QVERIFY(!f.shows("reactionPicker"));
        // Pressed and not released: the picker has to open while the button is still down, from
        // the length of the press alone.
        QTest::mousePress(&f.screen.view(), Qt::LeftButton, {}, f.centre(bubble));
        QTRY_VERIFY(f.shows("reactionPicker"));
        QTest::mouseRelease(&f.screen.view(), Qt::LeftButton, {}, f.centre(bubble));
        // One haptic pattern for the whole press, so neither the opening nor the release adds a
        // second one.
        QCOMPARE(f.driver.patterns.size(), 1);
        f.settle();
        f.h.reply("POST messages/m1/reaction", QByteArray("{}"));
        QVERIFY(f.screen.tap(QStringLiteral("react-🔥")));
        QTRY_VERIFY(!f.shows("reactionPicker"));
        QTRY_COMPARE(f.h.requestsTo("POST", "messages/m1/reaction").size(), 1);
        // The server's answer is an empty object, so the reaction found in the store was put there
        // by the app itself.
        QCOMPARE(f.h.store->conversations().value("f1").first().reactions.size(), 1);
    }

    // A chat whose first messages carry reactions takes presses as any
    // other: a long press on its first message, brought into sight, opens
    // the reactions, and the GIF button opens the GIFs.
    void aChatOpeningOnReactionsTakesPresses_data()
    {
        QTest::addColumn<int>("count");
        QTest::newRow("short thread") << 3;
        QTest::newRow("long thread") << 30;
    }
    void aChatOpeningOnReactionsTakesPresses()
    {
        QFETCH(int, count);
        Fixture f;
        f.social({pal("f1", "Zoé")});
        QJsonArray messages;
        for (int i = 0; i < count; ++i) {
            auto m = text(QStringLiteral("m%1").arg(i), count - i, i % 2 == 1, QStringLiteral("Message %1").arg(i));
            // The first two messages each carry two reactions, one from each side, so both colours
            // of bubble open with badges under them.
            if (i < 2)
                m.insert("reactions", QJsonArray{QJsonObject{{"emoji", "🔥"}, {"fromMe", i == 1}},
                                                 QJsonObject{{"emoji", "😂"}, {"fromMe", i == 0}}});
            messages.append(m);
        }
        f.thread("f1", messages);
        QVERIFY(f.openChat());
        auto *thread = f.screen.find<QQuickItem>("chatThread");
        // A chat opens at its end, so in the long thread the first message is out of sight and may
        // not be made until the view is moved to it.
        QVERIFY(QMetaObject::invokeMethod(thread, "positionViewAtBeginning"));
        f.settle();
        auto *bubble = f.bubble("m0");
        // Checked before the press, since a null or hidden bubble would give a point that proves
        // nothing.
        QVERIFY(bubble && bubble->isVisible());
        QTest::mousePress(&f.screen.view(), Qt::LeftButton, {}, f.centre(bubble));
        QTRY_VERIFY_WITH_TIMEOUT(f.shows("reactionPicker"), 3000);
        QTest::mouseRelease(&f.screen.view(), Qt::LeftButton, {}, f.centre(bubble));
        // The picker is closed again so that the tap on the GIF button reaches the chat and not
        // the backdrop.
        QTest::keyClick(&f.screen.view(), Qt::Key_Escape);
        QTRY_VERIFY(!f.shows("reactionPicker"));

        f.h.reply("GET gifs?q=&offset=0", QJsonObject{{"gifs", QJsonArray{}}});
        QVERIFY(f.screen.tap(QStringLiteral("gifButton")));
        // The request for trending GIFs is the proof that the button took the tap.
        QTRY_VERIFY_WITH_TIMEOUT(!f.h.requestsTo("GET", "gifs").isEmpty(), 5000);
    }

    // The keyboard alone reacts: Tab reaches the message with its ring,
    // Return or Space opens the picker as the long press does, Tab reaches an
    // emoji with its ring and the same key sends it; the keyboard goes back
    // to the message.
    void keysReactToAMessage_data()
    {
        QTest::addColumn<int>("key");
        QTest::newRow("Return") << int(Qt::Key_Return);
        QTest::newRow("Space") << int(Qt::Key_Space);
    }
    void keysReactToAMessage()
    {
        QFETCH(int, key);
        Fixture f;
        f.social({pal("f1", "Zoé")});
        f.thread("f1", {text("m1", 5, false, "Bien joué !")});
        QVERIFY(f.openChat());
        f.settle();
        auto &view = f.screen.view();
        QVERIFY(f.screen.tabTo(QStringLiteral("messageKeys")));
        QVERIFY(f.screen.ringShown(QStringLiteral("messageKeys")));
        // Both rows draw the same picture, so one of them saves it.
        if (key == Qt::Key_Return)
            f.screen.savePng(QStringLiteral("chat-message-keyboard"));
        QVERIFY(!f.shows("reactionPicker"));
        QTest::keyClick(&view, Qt::Key(key));
        QTRY_VERIFY(f.shows("reactionPicker"));
        // The picker fades in; its keys are tried once it is fully drawn.
        QTRY_COMPARE(f.screen.find<QQuickItem>("reactionPicker")->opacity(), 1.0);
        f.h.reply("POST messages/m1/reaction", QByteArray("{}"));
        // Tab goes round the picker's keys, never to the screen under it.
        QTest::keyClick(&view, Qt::Key_Backtab, Qt::ShiftModifier);
        // The picker opens with the keyboard on its first key, so one step back goes round to the
        // last.
        QVERIFY(f.screen.ringShown(QStringLiteral("moreReactions")));
        QTest::keyClick(&view, Qt::Key_Tab);
        // The heart is written with its variation selector, which makes it a different string from
        // the bare heart; the name must match both characters.
        QVERIFY(f.screen.ringShown(QStringLiteral("react-\u2764\uFE0F")));
        // Reached by Tab alone, so the test fails if the emoji were left out of the round.
        QVERIFY(f.screen.tabTo(QStringLiteral("react-🔥")));
        QVERIFY(f.screen.ringShown(QStringLiteral("react-🔥")));
        if (key == Qt::Key_Return)
            f.screen.savePng(QStringLiteral("chat-reaction-keyboard"));
        QTest::keyClick(&view, Qt::Key(key));
        QTRY_VERIFY(!f.shows("reactionPicker"));
        QTRY_COMPARE(f.h.requestsTo("POST", "messages/m1/reaction").size(), 1);
        // The body is read back because the path names the message only; the emoji travels in the
        // body.
        const auto body = QJsonDocument::fromJson(f.h.requestsTo("POST", "messages/m1/reaction").first().body).object();
        QCOMPARE(body.value("emoji").toString(), QStringLiteral("🔥"));
        QTRY_VERIFY(f.screen.keyboardIn(QStringLiteral("messageKeys")));
    }

    // Escape on an emoji of the picker opened by the keyboard closes it
    // without a reaction, with the keyboard back on the message.
    void escapeOnAnEmojiClosesThePicker()
    {
        Fixture f;
        f.social({pal("f1", "Zoé")});
        f.thread("f1", {text("m1", 5, false, "Salut")});
        QVERIFY(f.openChat());
        f.settle();
        QVERIFY(f.screen.tabTo(QStringLiteral("messageKeys")));
        QTest::keyClick(&f.screen.view(), Qt::Key_Return);
        QTRY_VERIFY(f.shows("reactionPicker"));
        // Escape is pressed from an emoji and not from the first key, to show that it closes the
        // picker wherever the keyboard is.
        QVERIFY(f.screen.tabTo(QStringLiteral("react-😂")));
        QTest::keyClick(&f.screen.view(), Qt::Key_Escape);
        QTRY_VERIFY(!f.shows("reactionPicker"));
        QVERIFY(f.h.requestsTo("POST", "messages/m1/reaction").isEmpty());
        // The path still holds f1: Escape was used up by the picker and did not also leave the
        // chat.
        QCOMPARE(f.h.store->messagesPath(), QStringList({"f1"}));
        QTRY_VERIFY(f.screen.keyboardIn(QStringLiteral("messageKeys")));
    }

    // The backdrop and Escape close the picker without a reaction; Escape
    // closes the picker alone, and only the next one leaves the chat.
    void thePickerClosesWithoutAReaction_data()
    {
        QTest::addColumn<bool>("byEscape");
        QTest::newRow("backdrop") << false;
        QTest::newRow("Escape") << true;
    }
    void thePickerClosesWithoutAReaction()
    {
        QFETCH(bool, byEscape);
        Fixture f;
        f.social({pal("f1", "Zoé")});
        f.thread("f1", {text("m1", 5, false, "Salut")});
        QVERIFY(f.openChat());
        f.settle();
        auto *bubble = f.bubble("m1");
        QTest::mousePress(&f.screen.view(), Qt::LeftButton, {}, f.centre(bubble));
        QTRY_VERIFY(f.shows("reactionPicker"));
        QTest::mouseRelease(&f.screen.view(), Qt::LeftButton, {}, f.centre(bubble));
        // The picker is left to finish opening, so the Escape or the click that follows finds it
        // in place.
        f.settle();
        if (byEscape)
            QTest::keyClick(&f.screen.view(), Qt::Key_Escape);
        else
            QTest::mouseClick(&f.screen.view(), Qt::LeftButton, {}, QPoint(200, 840));
        QTRY_VERIFY(!f.shows("reactionPicker"));
        // A reaction sent by mistake would leave a moment later, so the request list is read after
        // a short wait.
        QTest::qWait(100);
        QVERIFY(f.h.requestsTo("POST", "messages/m1/reaction").isEmpty());
        QCOMPARE(f.h.store->messagesPath(), QStringList({"f1"}));
        if (byEscape) {
            // With the picker gone the same key now reaches the page, and the chat is left.
            QTest::keyClick(&f.screen.view(), Qt::Key_Escape);
            QTRY_VERIFY(f.h.store->messagesPath().isEmpty());
        }
    }

    // After the reactions opened by a long press close by Escape, a click in
    // the message field takes the keyboard, at once as after the picker's
    // fade, and what is typed goes in; the GIF sheet opened next closes by
    // Escape and sends nothing.
    void aClickInTheFieldAfterTheReactionsTakesTheKeyboard_data()
    {
        QTest::addColumn<bool>("waitsForTheFade");
        // In this row the click comes while the picker is still fading out, when it could still
        // catch the press.
        QTest::newRow("at once") << false;
        QTest::newRow("once faded") << true;
    }
    void aClickInTheFieldAfterTheReactionsTakesTheKeyboard()
    {
        QFETCH(bool, waitsForTheFade);
        Fixture f;
        f.social({pal("f1", "Zoé")});
        f.thread("f1", {text("m1", 5, false, "Salut")});
        const auto url = f.serveGif(QStringLiteral("g0.gif"), TinyGif::frames(2, 10, 20, 20));
        f.h.reply("GET gifs?q=&offset=0", QJsonObject{{"gifs", QJsonArray{gifJson(QStringLiteral("g0"), url, 200, 200)}}});
        QVERIFY(f.openChat());
        auto &view = f.screen.view();
        auto *bubble = f.bubble("m1");
        QTest::mousePress(&view, Qt::LeftButton, {}, f.centre(bubble));
        QTRY_VERIFY(f.shows("reactionPicker"));
        QTest::mouseRelease(&view, Qt::LeftButton, {}, f.centre(bubble));
        // Full opacity is awaited so that the fade which follows Escape is the one being tested,
        // not the end of the opening.
        QTRY_COMPARE(f.screen.find<QQuickItem>("reactionPicker")->opacity(), 1.0);
        QTest::keyClick(&view, Qt::Key_Escape);
        if (waitsForTheFade)
            QTRY_VERIFY(!f.shows("reactionPicker"));
        auto *field = f.screen.find<QQuickItem>("messageField");
        // typeInto goes to the field by its name; the two checks after it show that the text went
        // in and that the focus stayed.
        QVERIFY(f.screen.typeInto("messageField", "Avant"));
        QCOMPARE(f.text("messageField"), QStringLiteral("Avant"));
        QVERIFY(field->hasActiveFocus());

        QVERIFY(f.screen.tap(QStringLiteral("gifButton")));
        auto *sheet = f.screen.find<QObject>(QStringLiteral("gifPickerSheet"));
        QTRY_VERIFY(sheet->property("opened").toBool());
        // A GIF is on show in the sheet before Escape, so "sends nothing" is tested with something
        // there to send.
        QTRY_VERIFY(f.shows(QStringLiteral("gif-g0")));
        QTest::keyClick(&view, Qt::Key_Escape);
        QTRY_VERIFY(!sheet->property("visible").toBool());
        QTRY_VERIFY(field->hasActiveFocus());
        // Space presses a button that has the focus. Were the keyboard still on the GIF button,
        // the sheet would open again instead of a space being typed.
        QTest::keyClick(&view, Qt::Key_Space);
        f.screen.type(QStringLiteral("apres"));
        QCOMPARE(f.text("messageField"), QStringLiteral("Avant apres"));
        // Time for a sheet that opened by mistake to show itself before the last checks.
        QTest::qWait(300);
        QVERIFY(!sheet->property("visible").toBool());
        QVERIFY(f.h.requestsTo("POST", "messages/f1").isEmpty());
    }

    // The GIF sheet opened from the keyboard and closed by Escape gives the
    // keyboard back to the message field, where typing goes on.
    void theGifSheetOpenedByTheKeyboardGivesItBackToTheField()
    {
        Fixture f;
        f.social({pal("f1", "Zoé")});
        f.h.reply("GET gifs?q=&offset=0", QJsonObject{{"gifs", QJsonArray{}}});
        QVERIFY(f.openChat());
        auto &view = f.screen.view();
        auto *field = f.screen.find<QQuickItem>("messageField");
        QVERIFY(f.screen.typeInto("messageField", "On se"));
        // From the field the GIF button is one step back, and its ring shows that the keyboard is
        // on it.
        QTest::keyClick(&view, Qt::Key_Backtab, Qt::ShiftModifier);
        QTRY_VERIFY(f.screen.ringShown(QStringLiteral("gifButton")));
        QTest::keyClick(&view, Qt::Key_Space);
        auto *sheet = f.screen.find<QObject>(QStringLiteral("gifPickerSheet"));
        QTRY_VERIFY(sheet->property("opened").toBool());
        QTest::keyClick(&view, Qt::Key_Escape);
        QTRY_VERIFY(!sheet->property("visible").toBool());
        QTRY_VERIFY(field->hasActiveFocus());
        // Typed without a click: the text continues "On se" only if both the focus and the cursor
        // are back where they were.
        f.screen.type(QStringLiteral(" voit"));
        QCOMPARE(f.text("messageField"), QStringLiteral("On se voit"));
        f.screen.savePng(QStringLiteral("messages-chat-after-gif-sheet"));
    }

    void aDoubleTapSendsAHeart()
    {
        Fixture f;
        f.social({pal("f1", "Zoé")});
        f.thread("f1", {text("m1", 5, false, "GG")});
        QVERIFY(f.openChat());
        f.settle();
        // Set before the double click, since the reaction is sent straight from it with no picker
        // in between.
        f.h.reply("POST messages/m1/reaction", QByteArray("{}"));
        auto *bubble = f.bubble("m1");
        QVERIFY(bubble);
        QTest::mouseDClick(&f.screen.view(), Qt::LeftButton, {}, f.centre(bubble));
        QTRY_COMPARE(f.h.requestsTo("POST", "messages/m1/reaction").size(), 1);
        const auto body = QJsonDocument::fromJson(f.h.requestsTo("POST", "messages/m1/reaction").first().body).object();
        // The heart is compared with its variation selector, exactly as the picker names it.
        QCOMPARE(body.value("emoji").toString(), QStringLiteral("\u2764\uFE0F"));
        QVERIFY(!f.shows("reactionPicker"));
    }

    void aRowPushesTheChatAndBackPopsIt()
    {
        Fixture f;
        f.social({pal("f1", "Zoé"), pal("f2", "Max", "offline")},
                 {conversation("f1", 2, text("m1", 3, false, "Tu es là ?"))});
        QVERIFY(f.open());
        QTRY_VERIFY(f.shows("conversation-f1"));
        QVERIFY(f.screen.tap(QStringLiteral("conversation-f1")));
        // The tap changes the store's path, and the page follows the path; the way back is checked
        // in the same order.
        QTRY_COMPARE(f.h.store->messagesPath(), QStringList({"f1"}));
        QTRY_VERIFY(f.shows("chatThread"));
        // Opening the chat takes f1 out of the unread counts altogether.
        QTRY_VERIFY(!f.h.store->unread().contains("f1"));
        // The back button takes no tap until the page has finished sliding in.
        f.settle();
        QVERIFY(f.screen.tap(QStringLiteral("chatBack")));
        QTRY_VERIFY(f.h.store->messagesPath().isEmpty());
        QTRY_VERIFY(!f.shows("chatThread"));
    }

    // A crowded account: the conversation list makes the rows the page
    // shows and those scrolled to; a hidden tab keeps no row at all.
    void crowdedListMakesOnlyTheRowsInSight()
    {
        Fixture f;
        QJsonArray friendList;
        QJsonArray conversations;
        for (int i = 0; i < 150; ++i) {
            // Padded to three digits, as in p007, so that every id has the same length and none is
            // the beginning of another.
            const QString id = QStringLiteral("p%1").arg(i, 3, 10, QChar('0'));
            friendList.append(pal(id, "Ami " + id, i < 10 ? QStringLiteral("online") : QStringLiteral("offline")));
            // Newest first: the list keeps this order.
            conversations.append(conversation(id, 0, text("m" + id, i + 1, false, "Salut")));
        }
        f.social(friendList, conversations);
        QVERIFY(f.open());
        QTRY_VERIFY(f.screen.find<QQuickItem>("conversation-p000"));
        auto *scroll = f.screen.find<QQuickItem>("messagesScroll");
        auto *card = f.screen.find<QQuickItem>("conversationList");
        QVERIFY(scroll && card);
        auto *view = card->property("view").value<QQuickItem *>();
        // How far beyond its window the view prepares rows; without a view the value is 0, which
        // makes the limit tighter.
        const qreal cache = view ? view->property("cacheBuffer").toReal() : 0;
        // One row and the line of 1 that separates it from the next.
        const qreal pitch = f.screen.find<QQuickItem>("conversation-p000")->height() + 1;
        // The most rows that may be alive: the window with the cache above and below it, divided
        // by the pitch and rounded up, plus two for rows cut at the edges. With a window of 700,
        // no cache and a pitch of 70 that would be 10 + 2.
        const int inSight = int(std::ceil((scroll->height() + 2 * cache) / pitch)) + 2;
        QVERIFY2(f.screen.countAlive("conversation-") <= inSight, qPrintable(QString::number(f.screen.countAlive("conversation-"))));

        auto *content = scroll->property("contentItem").value<QQuickItem *>();
        // Measured inside the scrolled content, so the place of the list does not depend on how
        // far the page is scrolled.
        const qreal listTop = card->mapToItem(content, QPointF(0, 0)).y();
        // Brings row 130 to 200 below the top of the page: its offset in the list is 130 pitches,
        // less those 200.
        scroll->setProperty("contentY", listTop + 130 * pitch - 200);
        QTRY_VERIFY(f.screen.find<QQuickItem>("conversation-p130"));
        const qreal shownAt = f.screen.find<QQuickItem>("conversation-p130")->mapToItem(scroll, QPointF(0, 0)).y();
        // The row must lie whole in the window and not merely be alive, which also shows that the
        // length of the rows above it was counted right.
        QVERIFY2(shownAt >= 0 && shownAt + pitch <= scroll->height(), qPrintable(QString::number(shownAt)));
        QVERIFY(f.screen.countAlive("conversation-") <= inSight);
        // The first row was alive at the start and must be gone, otherwise rows would pile up
        // while scrolling.
        QVERIFY(!f.screen.find<QQuickItem>("conversation-p000"));
        f.screen.savePng(QStringLiteral("messages-crowded-scrolled"));

        QVERIFY(f.screen.countAlive("chatStrip-") > 0);
        // Hiding the root item stands for switching to another tab. Both the list and the strip of
        // online friends must then let go of their rows.
        f.screen.root()->setVisible(false);
        QTRY_COMPARE(f.screen.countAlive("conversation-"), 0);
        QCOMPARE(f.screen.countAlive("chatStrip-"), 0);
        f.screen.root()->setVisible(true);
        // Shown again, the page makes the rows of the place it was scrolled to and not those of
        // the top.
        QTRY_VERIFY(f.screen.find<QQuickItem>("conversation-p130"));
    }

    void theEndOfALongListShowsItsOwnRowsWhenShownAgain_data()
    {
        QTest::addColumn<bool>("throughAChat");
        QTest::newRow("back from a chat") << true;
        QTest::newRow("back to the tab") << false;
    }

    // A long list scrolled to its end, left for the chat of its last row or
    // for another tab, then shown again with its scroll kept: the rows drawn
    // are those drawn before, each where it lies, and a tap opens the row
    // drawn under it.
    void theEndOfALongListShowsItsOwnRowsWhenShownAgain()
    {
        QFETCH(bool, throughAChat);
        Fixture f;
        QJsonArray friendList;
        QJsonArray conversations;
        QStringList ids;
        for (int i = 0; i < 122; ++i) {
            const QString id = QStringLiteral("p%1").arg(i, 3, 10, QChar('0'));
            ids.append(id);
            friendList.append(pal(id, "Ami " + id, i < 8 ? QStringLiteral("online") : QStringLiteral("offline")));
            // Every fifth conversation has an unread message, so the list mixes both looks; p121
            // has one too few to be among them, 121 not being a multiple of 5.
            conversations.append(conversation(id, i % 5 == 0 ? 1 : 0, text("m" + id, i + 1, false, "Salut")));
        }
        f.social(friendList, conversations);
        // The fixture answers read marks for f1 alone, and this test opens the chat of p121.
        f.h.reply("POST messages/p121/read", QByteArray("{}"));
        QVERIFY(f.open());
        QTRY_VERIFY(f.shows("conversation-p000"));
        auto *scroll = f.screen.find<QQuickItem>("messagesScroll");
        auto *card = f.screen.find<QQuickItem>("conversationList");
        QVERIFY(scroll && card);

        // Where each row drawn over the page's window lies, in the window.
        const auto drawn = [&] {
            // The part of the list that is really in the window. Rows kept ready outside it are
            // alive too and must not count as drawn.
            const QRectF shown = scroll->mapRectToScene(QRectF(0, 0, scroll->width(), scroll->height()))
                                     .intersected(card->mapRectToScene(QRectF(0, 0, card->width(), card->height())));
            QMap<QString, qreal> rows;
            for (const auto &id : std::as_const(ids)) {
                auto *row = f.screen.find<QQuickItem>("conversation-" + id);
                if (!row || !row->isVisible())
                    continue;
                const QRectF at = row->mapRectToScene(QRectF(0, 0, row->width(), row->height()));
                if (at.intersects(shown))
                    rows.insert(id, at.top());
            }
            return rows;
        };

        // The furthest a page can scroll is its length less the height of its window.
        scroll->setProperty("contentY", scroll->property("contentHeight").toReal() - scroll->height());
        f.screen.view().grabWindow();
        QTRY_VERIFY(f.shows("conversation-p121"));
        const qreal end = scroll->property("contentY").toReal();
        // Names and places of the rows drawn at the end, kept for comparison with those drawn
        // after the return.
        const auto before = drawn();
        auto *view = card->property("view").value<QQuickItem *>();
        QVERIFY(view);
        const qreal pitch = f.screen.find<QQuickItem>("conversation-p121")->height() + 1;
        const int inSight = int(std::ceil((scroll->height() + 2 * view->property("cacheBuffer").toReal()) / pitch)) + 2;
        QVERIFY(before.contains(QStringLiteral("p121")));
        QVERIFY(!before.contains(QStringLiteral("p000")));
        auto *last = f.screen.find<QQuickItem>("conversation-p121");
        // Kept as a point and not as an item, since the row is destroyed while the list is away.
        const QPoint lastAt = f.centre(last);
        // The bottom of the last row meets the bottom of the list, so no space is missing or left
        // over.
        QCOMPARE(last->mapToItem(card, QPointF(0, last->height())).y(), card->height());

        if (throughAChat) {
            QTest::mouseClick(&f.screen.view(), Qt::LeftButton, {}, lastAt);
            QTRY_COMPARE(f.h.store->messagesPath(), QStringList({"p121"}));
            QTRY_VERIFY(f.shows("chatThread"));
            f.settle();
            // The list lets go of its rows while the chat covers it, so those seen afterwards are
            // newly made.
            QTRY_COMPARE(f.screen.countAlive("conversation-"), 0);
            QVERIFY(f.screen.tap(QStringLiteral("chatBack")));
            QTRY_VERIFY(f.h.store->messagesPath().isEmpty());
            QTRY_VERIFY(!f.shows("chatThread"));
            f.settle();
        } else {
            f.screen.root()->setVisible(false);
            QTRY_COMPARE(f.screen.countAlive("conversation-"), 0);
            f.screen.root()->setVisible(true);
        }
        // The view makes the rows in sight, not the whole list.
        QVERIFY2(f.screen.countAlive("conversation-") <= inSight,
                 qPrintable(QString::number(f.screen.countAlive("conversation-"))));
        f.screen.view().grabWindow();
        QTRY_VERIFY(f.shows("conversation-p121"));
        // The same scroll position as before, so that any difference in the rows comes from the
        // list and not from the page having moved.
        QCOMPARE(scroll->property("contentY").toReal(), end);
        const auto after = drawn();
        f.screen.savePng(throughAChat ? QStringLiteral("messages-crowded-end-after-chat")
                                      : QStringLiteral("messages-crowded-end-after-tab"));
        // The whole map is compared: the same rows, none more or fewer, each at the same height in
        // the window.
        QCOMPARE(after, before);

        // The old point is pressed again. It opens p121 only if the row drawn there is also the
        // one that takes the tap.
        QTest::mouseClick(&f.screen.view(), Qt::LeftButton, {}, lastAt);
        QTRY_COMPARE(f.h.store->messagesPath(), QStringList({"p121"}));
    }

    // Rows are measured from their texts: only a row made asks for its
    // partner's photo, on opening and after a change to a row out of sight.
    void aCrowdedListAsksOnlyForThePhotosItShows()
    {
        Fixture f;
        AvatarStore avatars(*f.h.api, f.h.token, f.h.clock);
        // Given to the shell before the page opens, so that the first rows already ask it for
        // their photos.
        f.shell.avatars = &avatars;
        QJsonArray friendList;
        QJsonArray conversations;
        for (int i = 0; i < 120; ++i) {
            const QString id = QStringLiteral("p%1").arg(i, 3, 10, QChar('0'));
            friendList.append(pal(id, "Ami " + id, i < 5 ? QStringLiteral("online") : QStringLiteral("offline")));
            conversations.append(conversation(id, 0, text("m" + id, i + 1, false, "Salut")));
        }
        f.social(friendList, conversations);
        QVERIFY(f.open());
        QTRY_VERIFY(f.screen.find<QQuickItem>("conversation-p000"));
        QTest::qWait(300);

        QSet<QString> made;
        // Collects into a set what is alive at each call, so a row that is made and later dropped
        // still counts. Names are kept because photos are asked for by name.
        const auto noteMade = [&] {
            for (int i = 0; i < 120; ++i) {
                const QString id = QStringLiteral("p%1").arg(i, 3, 10, QChar('0'));
                if (f.screen.find<QQuickItem>("conversation-" + id) || f.screen.find<QQuickItem>("chatStrip-" + id))
                    made.insert("Ami " + id);
            }
        };
        const auto askedFor = [&] {
            QStringList names;
            for (const auto &request : std::as_const(f.h.server.requests)) {
                // "/avatar/" has eight characters; what follows is the name, encoded for the URL,
                // as in "Ami%20p000".
                if (request.path.startsWith(QLatin1String("/avatar/")))
                    names.append(QUrl::fromPercentEncoding(request.path.mid(8).toUtf8()));
            }
            return names;
        };
        noteMade();
        // Far below the 120 friends, so the checks that follow compare against a short list.
        QVERIFY(made.size() < 40);
        auto asked = askedFor();
        QVERIFY(!asked.isEmpty());
        for (const auto &name : std::as_const(asked))
            QVERIFY2(made.contains(name), qPrintable(name + " was asked for but never shown"));
        // There are no more requests than rows made, so no photo is asked for twice on opening.
        QVERIFY2(asked.size() <= made.size(), qPrintable(QString::number(asked.size())));

        // Past every answer's time, a friend out of sight comes online.
        f.h.server.requests.clear();
        f.h.clock.advance(301'000);
        // A friend far down the list changes from offline to online, which makes the page work out
        // its rows again.
        friendList[100] = pal("p100", "Ami p100", QStringLiteral("online"));
        f.social(friendList, conversations);
        QTest::qWait(300);
        noteMade();
        asked = askedFor();
        // A row near the changed one was still never made, so the change did not cause the whole
        // list to be built.
        QVERIFY(!made.contains(QStringLiteral("Ami p110")));
        for (const auto &name : std::as_const(asked))
            QVERIFY2(made.contains(name), qPrintable(name + " was asked for but never shown"));
    }

    void aLongPseudoStaysInItsPlace_data()
    {
        QTest::addColumn<QString>("place");
        QTest::addColumn<QString>("pseudo");
        QTest::addColumn<bool>("cut");
        QTest::newRow("card, short") << "card" << QStringLiteral("Zoé") << false;
        QTest::newRow("card, twenty letters that fit") << "card" << QStringLiteral("Maximilien_Beaumarch") << false;
        QTest::newRow("card, twenty wide letters") << "card" << QStringLiteral("WWWWWWWWWWWWWWWWWWWW") << true;
        QTest::newRow("header, short") << "header" << QStringLiteral("Zoé") << false;
        QTest::newRow("header, twenty wide letters") << "header" << QStringLiteral("WWWWWWWWWWWWWWWWWWWW") << true;
    }

    // A friend's pseudo on the player card opened from a chat stays inside
    // the card, and in the chat's header between the back and invite
    // buttons: whole when it fits, cut with an ellipsis when it is wider.
    void aLongPseudoStaysInItsPlace()
    {
        QFETCH(QString, place);
        QFETCH(QString, pseudo);
        QFETCH(bool, cut);
        Fixture f;
        f.social({pal("f1", pseudo)});
        QVERIFY(f.openChat());
        // An empty rectangle is returned for an item that is not there, so the bounds below would
        // not match by chance.
        const auto sceneRect = [&f](const char *name) {
            auto *item = f.screen.find<QQuickItem>(QString::fromLatin1(name));
            return item ? item->mapRectToScene(QRectF(0, 0, item->width(), item->height())) : QRectF();
        };
        // On the card the name must keep 20 from each side of the window. In the header the limits
        // are the inner edges of the two buttons.
        qreal left = 20;
        qreal right = f.screen.view().width() - 20;
        if (place == u"card") {
            QVERIFY(f.screen.tap(QStringLiteral("chatProfileButton")));
            auto *sheet = f.screen.find<QObject>("playerCardSheet");
            QVERIFY(sheet);
            QTRY_VERIFY(sheet->property("opened").toBool());
        } else {
            f.settle();
            left = sceneRect("chatBack").right();
            right = sceneRect("chatInviteMenuButton").left();
        }
        const char *nameObject = place == u"card" ? "cardName" : "chatFriendName";
        auto *name = f.screen.find<QQuickItem>(QString::fromLatin1(nameObject));
        QVERIFY(name);
        QCOMPARE(name->property("text").toString(), pseudo);
        const QRectF box = sceneRect(nameObject);
        // contentWidth is the width of the drawn text, which may exceed the item's own; half a
        // pixel is allowed for rounding.
        const qreal drawnWidth = name->property("contentWidth").toReal();
        QVERIFY2(box.left() >= left && box.right() <= right && drawnWidth <= box.width() + 0.5,
                 qPrintable(QStringLiteral("%1 wide drawn in %2 to %3").arg(drawnWidth).arg(box.left()).arg(box.right())));
        // truncated is true when the text ends in an ellipsis, so a name that fits must be drawn
        // whole.
        QCOMPARE(name->property("truncated").toBool(), cut);
        // The row's tag becomes a file name: "card, short" is saved as "card-short".
        f.screen.savePng("messages-pseudo-" + QString::fromLatin1(QTest::currentDataTag()).replace(", ", "-").replace(' ', '-'));
    }

    void aLongPseudoKeepsItsRowToOneLine_data()
    {
        QTest::addColumn<QString>("place");
        QTest::addColumn<QString>("pseudo");
        QTest::addColumn<bool>("cut");
        // Each of the five places gets a short and a wide pseudo, ten rows in all.
        for (const char *place : {"conversation", "new chat", "new message sheet", "online strip", "notification"}) {
            QTest::addRow("%s, short", place) << place << QStringLiteral("Wil") << false;
            QTest::addRow("%s, twenty wide letters", place) << place << QStringLiteral("WWWWWWWWWWWWWWWWWWWW") << true;
        }
    }

    // A pseudo is one word: in every row of the messages tab and of the
    // notifications sheet it keeps to one line inside its row, whole when it
    // fits and ending with an ellipsis when it is wider, and the row is as
    // tall as the same row with a short pseudo ("Wanda", beside it).
    void aLongPseudoKeepsItsRowToOneLine()
    {
        QFETCH(QString, place);
        QFETCH(QString, pseudo);
        QFETCH(bool, cut);
        // A row whose height depends on its own text could make Qt Quick report a binding loop,
        // and that alone fails the test.
        QTest::failOnWarning(QRegularExpression(QStringLiteral("[Bb]inding loop")));
        Fixture f;
        const QJsonArray friendList{pal("p", pseudo), pal("q", "Wanda")};
        QString rowName;
        QString otherName;
        // The name used in the search results and in the new message sheet; the other places set
        // their own.
        const char *nameObject = "pickName";
        if (place == u"notification") {
            QJsonArray list;
            for (const auto &[id, title] : {std::pair{"n1", pseudo}, std::pair{"n2", QStringLiteral("Wanda")}})
                list.append(QJsonObject{{"id", id}, {"kind", "message"}, {"fromId", "p"}, {"title", title},
                                        {"body", "On joue ?"}, {"date", wire::iso(now.addSecs(-120))}, {"read", false}});
            f.h.reply("GET notifications", QJsonObject{{"notifications", list}, {"unread", 2}});
            f.h.reply("POST notifications/read", QByteArray("{}"));
            QVERIFY(f.screen.load(QStringLiteral("games/messages/NotificationsSheet.qml"),
                                  {{QStringLiteral("store"), QVariant::fromValue(static_cast<QObject *>(f.h.store.get()))}}));
            rowName = QStringLiteral("notification-n1");
            otherName = QStringLiteral("notification-n2");
            nameObject = "notificationTitle";
        } else if (place == u"conversation") {
            f.social(friendList, {conversation("p", 1, text("m1", 3, false, "Salut")),
                                  conversation("q", 1, text("m2", 3, false, "Salut"))});
            QVERIFY(f.open());
            rowName = QStringLiteral("conversation-p");
            otherName = QStringLiteral("conversation-q");
            nameObject = "conversationName";
        } else {
            f.social(friendList);
            QVERIFY(f.open());
            f.settle();
            if (place == u"new chat") {
                // "W" is in both pseudos and in "Wanda", so the tested row and the one beside it
                // are both found.
                QVERIFY(f.screen.typeInto("conversationSearch", "W"));
                rowName = QStringLiteral("newChat-p");
                otherName = QStringLiteral("newChat-q");
            } else if (place == u"new message sheet") {
                QVERIFY(f.screen.tap(QStringLiteral("newMessageButton")));
                QTRY_VERIFY(f.screen.find<QObject>("newMessageSheet")->property("opened").toBool());
                rowName = QStringLiteral("pick-p");
                otherName = QStringLiteral("pick-q");
            } else {
                rowName = QStringLiteral("chatStrip-p");
                otherName = QStringLiteral("chatStrip-q");
                nameObject = "chatStripName";
            }
        }
        QTRY_VERIFY(f.shows(rowName) && f.shows(otherName));
        f.settle();
        auto *row = f.screen.find<QQuickItem>(rowName);
        auto *other = f.screen.find<QQuickItem>(otherName);
        // Searched under the row, since every row has a name item of the same object name.
        auto *name = qobject_cast<QQuickItem *>(findUnder(row, QString::fromLatin1(nameObject)));
        QVERIFY(name);
        QCOMPARE(name->property("text").toString(), pseudo);
        // The line count is checked apart from the ellipsis, because a name wrapped over two lines
        // would not be cut.
        QCOMPARE(name->property("lineCount").toInt(), 1);
        QCOMPARE(name->property("truncated").toBool(), cut);
        const QRectF rowBox = row->mapRectToScene(QRectF(0, 0, row->width(), row->height()));
        const QRectF box = name->mapRectToScene(QRectF(0, 0, name->width(), name->height()));
        const qreal drawnWidth = name->property("contentWidth").toReal();
        // The box must lie inside the row, and the drawn text inside its box: either could spill
        // over without the other.
        QVERIFY2(rowBox.contains(box) && drawnWidth <= box.width() + 0.5,
                 qPrintable(QStringLiteral("%1 wide drawn in %2 to %3, row %4 to %5")
                                .arg(drawnWidth).arg(box.left()).arg(box.right()).arg(rowBox.left()).arg(rowBox.right())));
        // Both rows differ in their name alone, so equal heights show that a wide one does not
        // make its row grow.
        QCOMPARE(row->height(), other->height());
        f.screen.savePng("messages-row-pseudo-" + QString::fromLatin1(QTest::currentDataTag()).replace(", ", "-").replace(' ', '-'));
    }

    void theNewMessageSheetOpensOneChat()
    {
        Fixture f;
        // The names mix cases and the friends are in three states, so the saved picture shows how
        // the sheet sorts and groups them.
        f.social({pal("z", "Zoé"), pal("a", "anna", "offline"), pal("b", "Bruno", "playing"), pal("x", "Alex", "offline")});
        QVERIFY(f.open());
        f.settle();
        QVERIFY(f.screen.tap(QStringLiteral("newMessageButton")));
        f.settle();
        f.screen.savePng(QStringLiteral("messages-new-message-sheet"));
        QVERIFY(f.screen.tap(QStringLiteral("pick-b")));
        // The path holds the chosen friend and nothing else, so one chat was opened and not
        // several.
        QTRY_COMPARE(f.h.store->messagesPath(), QStringList({"b"}));
    }

    void listLooks()
    {
        Fixture f;
        f.social({pal("f1", "Zoé"), pal("f2", "Max", "playing"), pal("f3", "Éric", "offline"), pal("f4", "Lina")},
                 {conversation("f1", 2, text("m1", 3, false, "Tu es là ?")),
                  conversation("f2", 1, text("m2", 60 * 26, true, "Revanche ?")),
                  conversation("f3", 0, text("m3", 60 * 24 * 5, false, "À plus"))});
        // The typing frame comes before the page is opened, so the row has to take this state from
        // the store.
        f.h.frame({{"type", "typing"}, {"fromUserId", "f2"}});
        QVERIFY(f.open());
        f.settle();
        // The chip counts conversations and not messages: f1 has two unread and f2 one, which
        // makes 2 and not 3.
        QCOMPARE(f.screen.find<QQuickItem>("unreadChip")->property("title").toString(), QStringLiteral("Non lues · 2"));
        f.screen.savePng(QStringLiteral("messages-list"));
        QVERIFY(f.screen.typeInto("conversationSearch", "li"));
        f.settle();
        // Lina has no conversation yet, so a search for "li" offers her as a new chat. The
        // conversation list is hidden since none of its names match.
        QVERIFY(f.shows("newChat-f4"));
        QVERIFY(!f.shows("conversationList"));
        f.screen.savePng(QStringLiteral("messages-search"));
    }

    void chatLooks()
    {
        Fixture f;
        // Four frames of 100 ms each, in a small file that the page shows at the size announced in
        // the message.
        const auto gifUrl = f.serveGif("dance.gif", TinyGif::frames(4, 10, 60, 40));
        f.social({pal("f1", "Zoé")});
        auto reacted = text("m2", 40, true, "Partie ce soir ?");
        reacted.insert("reactions", QJsonArray{QJsonObject{{"emoji", "🔥"}, {"fromMe", false}}});
        auto gif = QJsonObject{{"id", "m5"}, {"fromMe", false}, {"kind", "gif"}, {"text", ""},
                               {"media", gifJson("g1", gifUrl, 300, 200)}, {"date", wire::iso(now.addSecs(-600))}};
        // One thread with every kind of row: texts, a reaction, an invitation from each side, a
        // GIF and a read message, so that one picture shows them all.
        f.thread("f1", {text("m1", 50, false, "Salut ! Bien joué pour hier, c'était serré."), reacted,
                        wire::invite("m3", now.addSecs(-1800), "4821", false), wire::invite("m4", now.addSecs(-1200), "7311", true),
                        gif, text("m6", 5, true, "Je lance le salon", true)});
        f.h.frame({{"type", "typing"}, {"fromUserId", "f1"}});
        QVERIFY(f.openChat());
        // Waits for the GIF to be loaded and decoded; otherwise the picture could show its
        // placeholder.
        QTRY_VERIFY(f.screen.find<QQuickItem>("gifPlayer") && f.screen.find<QQuickItem>("gifPlayer")->property("ready").toBool());
        f.settle();
        auto *latest = f.screen.find<QQuickItem>("message-m6");
        QVERIFY(latest && latest->findChild<QQuickItem *>("readMark")->isVisible());
        // m2 is also mine but was not marked as read, so it must carry no mark.
        QVERIFY(!f.screen.find<QQuickItem>("message-m2")->findChild<QQuickItem *>("readMark")->isVisible());
        // While the friend is typing, the header says so in place of the usual status.
        QCOMPARE(f.text("chatStatus"), QStringLiteral("écrit…"));
        f.screen.savePng(QStringLiteral("messages-chat"));

        auto *bubble = f.bubble("m1");
        QTest::mousePress(&f.screen.view(), Qt::LeftButton, {}, f.centre(bubble));
        QTRY_VERIFY(f.shows("reactionPicker"));
        QTest::mouseRelease(&f.screen.view(), Qt::LeftButton, {}, f.centre(bubble));
        f.settle();
        // The picker starts with a few emojis; this one opens the rest, and the emoji checked next
        // belongs to them.
        QVERIFY(f.screen.tap(QStringLiteral("moreReactions")));
        f.settle();
        QVERIFY(f.shows("react-🫡"));
        f.screen.savePng(QStringLiteral("messages-reaction-picker"));

        // The picker is closed by its backdrop first, since it would otherwise take the tap meant
        // for the header.
        QTest::mouseClick(&f.screen.view(), Qt::LeftButton, {}, QPoint(200, 840));
        QTRY_VERIFY(!f.shows("reactionPicker"));
        QVERIFY(f.screen.tap(QStringLiteral("chatInviteMenuButton")));
        QTRY_VERIFY(f.screen.find<QObject>("chatInviteMenu")->property("opened").toBool());
        f.settle();
        f.screen.savePng(QStringLiteral("messages-invite-menu"));
    }

    // A GIF on a page that is not shown turns no frame, so the window draws
    // nothing for it; shown again, it plays on.
    void hiddenGifDrawsNothing()
    {
        Fixture f;
        const auto gifUrl = f.serveGif("dance.gif", TinyGif::frames(4, 10, 60, 40));
        f.social({pal("f1", "Zoé")});
        f.thread("f1", {QJsonObject{{"id", "m1"}, {"fromMe", false}, {"kind", "gif"}, {"text", ""},
                                    {"media", gifJson("g1", gifUrl, 300, 200)}, {"date", wire::iso(now.addSecs(-60))}}});
        QVERIFY(f.openChat());
        // The GIF must have been playing before it is hidden, otherwise no frames would be drawn
        // for another reason.
        QTRY_VERIFY(f.screen.find<QQuickItem>("gifPlayer") && f.screen.find<QQuickItem>("gifPlayer")->property("ready").toBool());
        auto *thread = f.screen.find<QQuickItem>("chatThread");
        thread->setVisible(false);
        // Counts the frames the window really puts on screen, which is the cost that the test is
        // about.
        QSignalSpy drawn(&f.screen.view(), &QQuickWindow::frameSwapped);
        QTRY_VERIFY(drawn.size() > 0); // the page leaving
        // Whatever the change still draws, however slowly, before the window rests.
        for (int quiet = 0; quiet < 50 && !drawn.isEmpty(); ++quiet) {
            drawn.clear();
            QTest::qWait(200);
        }
        // Cleared once more, so the count starts from a window at rest.
        drawn.clear();
        // Eight steps of 100 ms: the GIF's frames last 100 ms each, so a player still at work
        // would turn one at each step. The short waits leave the window time to draw it.
        for (int i = 0; i < 8; ++i) {
            f.h.clock.advance(100);
            QTest::qWait(25);
        }
        QCOMPARE(drawn.size(), 0);

        thread->setVisible(true);
        QTRY_VERIFY(drawn.size() > 0);
        // Lets the drawing caused by the return itself pass, so that what is counted next comes
        // from the clock.
        QTest::qWait(100);
        drawn.clear();
        // One step is one GIF frame, and the window must draw for it.
        f.h.clock.advance(100);
        QTRY_VERIFY(drawn.size() > 0);
    }

    // A right click on a bubble opens what a long press opens.
    void aRightClickOpensTheReactionPicker()
    {
        Fixture f;
        f.social({pal("f1", "Zoé")});
        f.thread("f1", {text("m1", 5, false, "Bien joué !")});
        QVERIFY(f.openChat());
        f.settle();
        auto *bubble = f.bubble("m1");
        QVERIFY(bubble);
        // A plain click and no hold: the right button opens the picker without the wait of a long
        // press.
        QTest::mouseClick(&f.screen.view(), Qt::RightButton, {}, f.centre(bubble));
        QTRY_VERIFY(f.shows("reactionPicker"));
        QCOMPARE(f.driver.patterns.size(), 1);
    }

    // The thread keeps its end in view when its last row grows after it was
    // laid out, also while it is still scrolling there.
    void theThreadKeepsItsEndWhenTheLastRowGrows_data()
    {
        QTest::addColumn<QString>("growth");
        for (const char *growth : {"read", "reaction", "gif sent, read on the way"})
            QTest::newRow(growth) << QString::fromLatin1(growth);
    }
    void theThreadKeepsItsEndWhenTheLastRowGrows()
    {
        QFETCH(QString, growth);
        Fixture f;
        const auto gifUrl = f.serveGif("dance.gif", TinyGif::frames(4, 10, 60, 40));
        f.social({pal("f1", "Zoé")});
        QJsonArray many;
        // Thirty messages come before the last one, so the thread overflows and its end can be
        // lost.
        for (int i = 0; i < 30; ++i)
            many.append(text(QStringLiteral("m%1").arg(i), 60 - i, i % 3 == 0, QStringLiteral("Message %1").arg(i)));
        many.append(text("last", 1, true, "On se fait une partie ?"));
        f.thread("f1", many);
        QVERIFY(f.openChat());
        auto *thread = f.screen.find<QQuickItem>("chatThread");
        QTRY_VERIFY(thread->property("atYEnd").toBool());
        f.settle();
        // Kept so that the GIF case can tell when the thread has started to move towards the new
        // row.
        const qreal endBefore = thread->property("contentY").toReal();
        QString grown = QStringLiteral("last");
        if (growth == QLatin1String("read")) {
            // The partner has read the thread: the mark appears under the last message and makes
            // its row taller.
            f.h.frame({{"type", "read"}, {"byUserId", "f1"}});
        } else if (growth == QLatin1String("reaction")) {
            // The reaction adds a badge to the last row, another way for it to grow after it was
            // laid out.
            f.h.frame({{"type", "reaction"}, {"withUserId", "f1"}, {"messageId", "last"},
                       {"reactions", QJsonArray{QJsonObject{{"emoji", "🔥"}, {"fromMe", false}}}}});
        } else {
            grown = QStringLiteral("gif");
            f.h.frame({{"type", "message"}, {"withUserId", "f1"},
                       {"message", gifMessage("gif", true, gifJson("g1", gifUrl, 300, 200), 0)}});
            // Read while the thread scrolls to the new row.
            QTRY_VERIFY(thread->property("contentY").toReal() != endBefore);
            f.h.frame({{"type", "read"}, {"byUserId", "f1"}});
        }
        QQuickItem *row = nullptr;
        QTRY_VERIFY((row = f.screen.find<QQuickItem>("message-" + grown)));
        // Two of the cases end with a read mark and one with a badge; the growth must be there
        // before the end of the thread is judged.
        const bool read = growth != QLatin1String("reaction");
        QTRY_VERIFY(read ? row->findChild<QQuickItem *>("readMark")->isVisible()
                         : row->findChild<QQuickItem *>("reactionBadge")->isVisible());
        // Once the thread has come to rest, however slowly it gets there: a
        // frame that stalls longer than one wait is not a rest.
        QTRY_VERIFY_WITH_TIMEOUT(thread->property("atYEnd").toBool(), 15000);
        // NaN equals nothing, itself included, so the loop waits at least once. It ends when two
        // readings 300 ms apart are the same.
        for (qreal was = qQNaN(); thread->property("contentY").toReal() != was;) {
            was = thread->property("contentY").toReal();
            QTest::qWait(300);
        }
        QVERIFY(thread->property("atYEnd").toBool());
        // The row's lower edge, measured in the thread's window. It is compared as well as atYEnd,
        // because the view may believe it is at its end while the row grew beyond it.
        const qreal bottom = row->mapToItem(thread, QPointF(0, row->height())).y();
        QVERIFY2(bottom <= thread->height(), qPrintable(QStringLiteral("the row ends at %1 of %2").arg(bottom).arg(thread->height())));
        if (growth == QLatin1String("gif sent, read on the way"))
            f.screen.savePng(QStringLiteral("messages-chat-gif-sent-read"));
    }

    // The chat's GIFs, their shimmer and the typing dots move only while
    // someone can see them: not wholly under a sheet, nor while the tab is
    // covered, nor while the window is hidden or minimised.
    void chatMotionRestsWhileNobodySeesIt_data()
    {
        QTest::addColumn<QString>("what");
        for (const char *what : {"gif picker", "player card", "covered tab", "hidden window", "minimised window"})
            QTest::newRow(what) << QString::fromLatin1(what);
    }
    void chatMotionRestsWhileNobodySeesIt()
    {
        QFETCH(QString, what);
        Fixture f;
        const auto gifUrl = f.serveGif("dance.gif", TinyGif::frames(4, 10, 60, 40));
        // No reply is set for this file, so its message never gets a picture and its shimmer keeps
        // running, which the test needs.
        const QUrl missing = f.h.server.baseUrl().resolved(QUrl("gifs/missing.gif"));
        f.social({pal("f1", "Zoé")});
        QJsonArray thread;
        // The texts push the two GIFs down to the end of the thread, where a sheet of part height
        // covers them.
        for (int i = 0; i < 12; ++i)
            thread.append(text(QStringLiteral("t%1").arg(i), 60 - i, i % 2 == 0, QStringLiteral("Message %1").arg(i)));
        thread.append(gifMessage("played", false, gifJson("g1", gifUrl, 300, 100), 3));
        thread.append(gifMessage("loading", false, gifJson("g2", missing, 300, 100), 2));
        f.thread("f1", thread);
        f.h.frame({{"type", "typing"}, {"fromUserId", "f1"}});
        QVERIFY(f.openChat());

        QQuickItem *played = f.screen.find<QQuickItem>("message-played");
        QQuickItem *loading = f.screen.find<QQuickItem>("message-loading");
        QVERIFY(played && loading);
        // Searched under its own row, because the other GIF message may hold an item of the same
        // name.
        auto *gif = qobject_cast<QQuickItem *>(findUnder(played, "gifPlayer"));
        QObject *shimmer = findUnder(loading, "shimmer");
        QObject *dots = findUnder(f.screen.find<QQuickItem>("typingBubble"), "typingDot");
        QVERIFY(gif && shimmer && dots);
        QTRY_VERIFY(gif->property("playing").toBool());
        // The page is at rest before its motion is read, so no change of state comes from the
        // slide.
        f.settle();
        QVERIFY(shimmer->property("running").toBool());
        QVERIFY(dots->property("running").toBool());
        // All three states in one string, so a failure shows which of them did not stop or start.
        const auto moving = [&] {
            return QStringLiteral("gif %1, shimmer %2, dots %3")
                .arg(gif->property("playing").toBool())
                .arg(shimmer->property("running").toBool())
                .arg(dots->property("running").toBool());
        };
        const QString allMoving = QStringLiteral("gif 1, shimmer 1, dots 1");
        const QString allStill = QStringLiteral("gif 0, shimmer 0, dots 0");

        QQuickView &view = f.screen.view();
        QObject *sheet = nullptr;
        if (what == QLatin1String("gif picker")) {
            QVERIFY(f.screen.tap(QStringLiteral("gifButton")));
            sheet = f.screen.find<QObject>("gifPickerSheet");
        } else if (what == QLatin1String("player card")) {
            QVERIFY(f.screen.tap(QStringLiteral("chatProfileButton")));
            sheet = f.screen.find<QObject>("playerCardSheet");
        } else if (what == QLatin1String("covered tab")) {
            // The root's own property for a tab that is covered while it stays loaded and visible.
            f.screen.root()->setProperty("seen", false);
        } else if (what == QLatin1String("hidden window")) {
            view.hide();
        } else {
            view.showMinimized();
        }
        if (sheet) {
            QTRY_VERIFY(sheet->property("opened").toBool());
            // Wholly under the sheet: a half-height one covers the thread's end only.
            const qreal top = sheet->property("y").toReal();
            // The top of the GIF must not be above the top of the sheet: a GIF partly in sight may
            // rightly go on playing.
            QVERIFY(played->mapToScene(QPointF()).y() >= top);
        }
        QTRY_COMPARE(moving(), allStill);
        // Advancing the clock must not start anything again.
        f.h.clock.advance(500);
        QCOMPARE(moving(), allStill);

        if (sheet) {
            QMetaObject::invokeMethod(sheet, "close");
            QTRY_VERIFY(!sheet->property("visible").toBool());
        } else if (what == QLatin1String("covered tab")) {
            f.screen.root()->setProperty("seen", true);
        } else {
            // Brings back both a hidden and a minimised window; the wait is for the system to have
            // really shown it.
            view.showNormal();
            QVERIFY(QTest::qWaitForWindowExposed(&view));
        }
        // All three start again by themselves, with nothing loaded anew.
        QTRY_COMPARE(moving(), allMoving);
    }

    void gifPickerLooks()
    {
        Fixture f;
        f.social({pal("f1", "Zoé")});
        QJsonArray gifs;
        // Width and height as announced to the page, chosen to give tall, wide and square cells.
        // The served files are ten times smaller, as 20 x 30 for the first.
        const int sizes[][2] = {{200, 300}, {300, 200}, {200, 200}, {400, 100}, {100, 300}, {250, 200}};
        for (int i = 0; i < 6; ++i) {
            const auto url = f.serveGif(QStringLiteral("g%1.gif").arg(i),
                                        TinyGif::frames(3, 10, sizes[i][0] / 10, sizes[i][1] / 10));
            gifs.append(gifJson(QStringLiteral("g%1").arg(i), url, sizes[i][0], sizes[i][1]));
        }
        QVERIFY(f.openChat());
        // The answer is held so that the placeholders stay on show long enough to be checked and
        // saved.
        f.h.server.holdNext();
        QVERIFY(f.screen.tap(QStringLiteral("gifButton")));
        QTRY_VERIFY(f.h.server.holding());
        f.settle();
        QVERIFY(f.shows("gifPlaceholders"));
        f.screen.savePng(QStringLiteral("messages-gif-placeholders"));
        // The list is given by hand to the request that was held; no reply had been set for it.
        f.h.server.answerHeld(200, QJsonDocument(QJsonObject{{"gifs", gifs}}).toJson());
        QTRY_VERIFY(f.shows("gifGrid"));
        f.settle();
        f.screen.savePng(QStringLiteral("messages-gif-masonry"));

        f.h.reply("POST messages/f1", QJsonObject{{"message", QJsonObject{
            {"id", "s1"}, {"fromMe", true}, {"kind", "gif"}, {"text", ""}, {"media", gifs.at(0)},
            {"date", wire::iso(now)}}}});
        // Nothing has been sent yet, so there are no recents to offer.
        QVERIFY(!f.shows("mood-recent"));
        QVERIFY(f.screen.tap(QStringLiteral("gif-g0")));
        QTRY_VERIFY(f.screen.find<QQuickItem>("message-s1"));
        const auto body = QJsonDocument::fromJson(f.h.requestsTo("POST", "messages/f1").first().body).object();
        // The GIF is sent by its id, which is what the body must carry.
        QCOMPARE(body.value("gifId").toString(), QStringLiteral("g0"));

        // The next opening offers the GIF just sent under "Récents", without a request.
        f.h.reply("GET gifs?q=&offset=0", QJsonObject{{"gifs", gifs}});
        QTRY_VERIFY(!f.screen.find<QObject>("gifPickerSheet")->property("visible").toBool());
        // One is added to the present count for the list asked for at the second opening, so the
        // final check allows that request and no other.
        const auto asked = f.h.requestsTo("GET", "gifs").size() + 1; // the opening's trending list
        QVERIFY(f.screen.tap(QStringLiteral("gifButton")));
        QTRY_VERIFY(f.shows("mood-recent"));
        QTRY_COMPARE(f.h.requestsTo("GET", "gifs").size(), asked);
        f.settle();
        QVERIFY(f.screen.tap(QStringLiteral("mood-recent")));
        QTRY_COMPARE(f.screen.find<QObject>("gifPicker")->property("mood").toString(), QStringLiteral("recent"));
        // g0 was on the trending grid too: the recent list is in once g0 alone is shown.
        QTRY_VERIFY(f.shows("gif-g0") && !f.shows("gif-g1"));
        // Leaves time for an unwanted request before the count is compared.
        QTest::qWait(50);
        QCOMPARE(f.h.requestsTo("GET", "gifs").size(), asked);
    }

    void gifSearchSwitchedOff()
    {
        Fixture f;
        f.social({pal("f1", "Zoé")});
        // The refusal has its own message, but the sheet shows a text of the app for this one, as
        // the search does for gifsOff.
        f.h.reply("GET gifs?q=&offset=0", QByteArray(R"({"error":"gifsOff","message":"GIF désactivés."})"), 503);
        QVERIFY(f.openChat());
        QVERIFY(f.screen.tap(QStringLiteral("gifButton")));
        QTRY_COMPARE(f.text("gifNoticeTitle"), QStringLiteral("Les GIF arrivent bientôt"));
        f.settle();
        f.screen.savePng(QStringLiteral("messages-gif-off"));
    }

    // However the GIF sheet goes (Escape, a tap on the dimmed page, a GIF
    // sent), what is typed next goes on in the message field.
    void typingGoesOnInTheFieldAfterTheGifSheet_data()
    {
        QTest::addColumn<QString>("close");
        QTest::newRow("Escape") << QStringLiteral("escape");
        QTest::newRow("tap on the page") << QStringLiteral("tap");
        QTest::newRow("GIF sent") << QStringLiteral("pick");
    }
    void typingGoesOnInTheFieldAfterTheGifSheet()
    {
        QFETCH(QString, close);
        Fixture f;
        f.social({pal("f1", "Zoé")});
        const auto url = f.serveGif(QStringLiteral("g0.gif"), TinyGif::frames(2, 10, 20, 20));
        const QJsonObject gif = gifJson(QStringLiteral("g0"), url, 200, 200);
        f.h.reply("GET gifs?q=&offset=0", QJsonObject{{"gifs", QJsonArray{gif}}});
        // The server's copy of the sent GIF, used by the "GIF sent" row alone; the other two post
        // nothing.
        f.h.reply("POST messages/f1", QJsonObject{{"message", gifMessage("s1", true, gif, 0)}});
        QVERIFY(f.openChat());
        auto *field = f.screen.find<QQuickItem>(QStringLiteral("messageField"));
        QVERIFY(f.screen.typeInto(QStringLiteral("messageField"), QStringLiteral("On se")));
        QTRY_VERIFY(field->hasActiveFocus());

        QVERIFY(f.screen.tap(QStringLiteral("gifButton")));
        auto *sheet = f.screen.find<QObject>(QStringLiteral("gifPickerSheet"));
        QTRY_VERIFY(sheet->property("opened").toBool());
        // The sheet has really taken the keyboard, so finding it back in the field later is a
        // change and not the state it was in all along.
        QVERIFY(!field->hasActiveFocus());
        if (close == QLatin1String("escape")) {
            QTest::keyClick(&f.screen.view(), Qt::Key_Escape);
        } else if (close == QLatin1String("tap")) {
            // A point near the top of the window, over the dimmed page and above the sheet.
            QTest::mouseClick(&f.screen.view(), Qt::LeftButton, {}, QPoint(f.screen.view().width() / 2, 60));
        } else {
            QTRY_VERIFY(f.shows(QStringLiteral("gif-g0")));
            // The grid is left to come to rest, so the tap lands on the GIF and not where it was a
            // moment before.
            f.settle();
            QVERIFY(f.screen.tap(QStringLiteral("gif-g0")));
            QTRY_VERIFY(f.screen.find<QQuickItem>(QStringLiteral("message-s1")));
        }
        QTRY_VERIFY(!sheet->property("visible").toBool());
        QTRY_VERIFY(field->hasActiveFocus());
        // No click comes before the typing, and the text must follow "On se", the draft that was
        // kept while the sheet was open.
        f.screen.type(QStringLiteral(" voit"));
        QCOMPARE(f.text(QStringLiteral("messageField")), QStringLiteral("On se voit"));
    }

    void notificationsLook()
    {
        Fixture f;
        QJsonArray list;
        list.append(QJsonObject{{"id", "n1"}, {"kind", "invite"}, {"fromId", "f1"}, {"title", "Zoé t'invite"},
                                {"body", "Uno Rush · salon 4821"}, {"date", wire::iso(now.addSecs(-120))},
                                {"read", false}, {"roomCode", "4821"}});
        // One notification is new and one is already read, so the picture shows both looks and the
        // unread dot can be checked.
        list.append(QJsonObject{{"id", "n2"}, {"kind", "message"}, {"fromId", "f1"}, {"title", "Zoé"},
                                {"body", "On joue ?"}, {"date", wire::iso(now.addSecs(-3600))}, {"read", true}});
        f.h.reply("GET notifications", QJsonObject{{"notifications", list}, {"unread", 1}});
        f.h.reply("POST notifications/read", QByteArray("{}"));
        QVERIFY(f.screen.load(QStringLiteral("games/messages/NotificationsSheet.qml"),
                              {{QStringLiteral("store"), QVariant::fromValue(static_cast<QObject *>(f.h.store.get()))}}));
        QTRY_VERIFY(f.shows("notification-n1"));
        f.settle();
        // The dot is still there when the sheet opens: the notifications are marked after a delay
        // on the clock and not at once.
        QVERIFY(f.shows("unreadDot"));
        f.screen.savePng(QStringLiteral("messages-notifications"));
        // The delay runs on the test's clock. Once it has passed the store's count is 0 at once,
        // while the request is waited for.
        f.h.clock.advance(1200);
        QCOMPARE(f.h.store->unreadNotifications(), 0);
        QTRY_COMPARE(f.h.requestsTo("POST", "notifications/read").size(), 1);
    }

    // A conversation's time follows the clock while the list shows: past
    // midnight its last message is from "Hier". No request to the server.
    void conversationTimeFollowsTheClock()
    {
        Fixture f;
        // Built in local time and then turned to UTC, since the day changes at local midnight. The
        // message is five minutes older, hence 23:45.
        const QDateTime evening = QDateTime(QDate(2026, 3, 10), QTime(23, 50)).toUTC();
        f.h.clock.setCurrentDateTime(evening);
        // The conversation is dated from the same evening and not from the run's own start, so the
        // result does not depend on the day the test runs.
        f.social({pal("f1", "Zoé")}, {conversation("f1", 0, wire::message("m1", evening.addSecs(-5 * 60)))});
        QVERIFY(f.open());
        QTRY_VERIFY(f.shows("conversation-f1"));
        auto *time = findUnder(f.screen.find<QQuickItem>("conversation-f1"), "conversationTime");
        QVERIFY(time);
        QCOMPARE(time->property("text").toString(), QStringLiteral("23:45"));
        // Emptied so that the last check sees only what the passing of midnight may have asked
        // for.
        f.h.server.requests.clear();
        // Forty minutes after 23:50 it is 00:30 on the next day, so the time of the message gives
        // way to "Hier".
        f.h.clock.advance(40 * 60 * 1000);
        QCOMPARE(time->property("text").toString(), QStringLiteral("Hier"));
        QVERIFY(f.h.server.requests.isEmpty());
    }

    // Past midnight a conversation's time turns from "Hier" to a date, which
    // is wider and leaves its name less room: a name that no longer fits
    // ends with an ellipsis on its one line, and its row keeps its height.
    void aConversationsHeightFollowsItsTimeAtMidnight()
    {
        Fixture f;
        // The messages are a day older than this evening of 11 March, so they date from 10 March
        // and read "Hier" until midnight.
        const QDateTime evening = QDateTime(QDate(2026, 3, 11), QTime(23, 50)).toUTC();
        f.h.clock.setCurrentDateTime(evening);
        QJsonArray friendList;
        QJsonArray conversations;
        QStringList ids;
        // Names of 9 to 21 letters, each one letter longer than the last, so that some fit beside
        // "Hier" and no longer fit beside the wider date.
        for (int letters = 6; letters <= 18; ++letters) {
            const QString id = QStringLiteral("f%1").arg(letters);
            ids.append(id);
            friendList.append(pal(id, QStringLiteral("Ami") + QString(letters, QLatin1Char('m'))));
            conversations.append(conversation(id, 0, wire::message("m" + id, evening.addSecs(-24 * 3600))));
        }
        f.social(friendList, conversations);
        QVERIFY(f.open());
        f.settle();
        // For each row in sight, the height it was given and the height its content asks for; the
        // two must agree before and after.
        const auto heights = [&f, &ids] {
            QMap<QString, QPair<qreal, qreal>> rows;
            for (const auto &id : std::as_const(ids)) {
                auto *row = f.screen.find<QQuickItem>("conversation-" + id);
                if (row && row->isVisible())
                    rows.insert(id, {row->height(), row->implicitHeight()});
            }
            return rows;
        };
        // Counts the names that end in an ellipsis. The count itself depends on the font, so only
        // its growth is checked.
        const auto cut = [&f, &ids] {
            int names = 0;
            for (const auto &id : std::as_const(ids)) {
                auto *row = f.screen.find<QQuickItem>("conversation-" + id);
                auto *name = row ? qobject_cast<QQuickItem *>(findUnder(row, QStringLiteral("conversationName"))) : nullptr;
                names += name && name->property("truncated").toBool() ? 1 : 0;
            }
            return names;
        };
        const auto before = heights();
        // Each row has to be in sight, otherwise some lengths of name would go untested without
        // notice.
        QCOMPARE(before.size(), ids.size());
        QCOMPARE(f.text(QStringLiteral("conversationTime")), QStringLiteral("Hier"));
        const int cutBefore = cut();

        // Twenty minutes after 23:50 it is 00:10 on 12 March. The messages are then two days back
        // and show "10 mars".
        f.h.clock.advance(20 * 60 * 1000);
        f.screen.view().grabWindow();
        QCOMPARE(f.text(QStringLiteral("conversationTime")), QStringLiteral("10 mars"));
        const auto after = heights();
        QCOMPARE(after.size(), ids.size());
        for (const auto &id : std::as_const(ids)) {
            const auto [placed, real] = after.value(id);
            // Two conditions: the row is as tall as its content needs, and that need has not
            // changed with the longer date.
            QVERIFY2(std::abs(placed - real) < 0.5 && std::abs(real - before.value(id).second) < 0.5,
                     qPrintable(QStringLiteral("%1 is %2 tall for %3, %4 before")
                                    .arg(id).arg(placed).arg(real).arg(before.value(id).second)));
        }
        // At least one name must have gone from whole to cut, which proves that the date did take
        // room from it.
        QVERIFY2(cut() > cutBefore, qPrintable(QStringLiteral("%1 names cut, %2 before").arg(cut()).arg(cutBefore)));
    }

    void aConversationsHeightFollowsItsPreview_data()
    {
        // Scripts that are usually drawn with other fonts than Latin, whose lines may be taller or
        // lower.
        QTest::addColumn<QString>("preview");
        QTest::newRow("latin") << QStringLiteral("On joue ce soir ?");
        QTest::newRow("devanagari") << QStringLiteral("नमस्ते, खेलें?");
        QTest::newRow("thai") << QStringLiteral("สวัสดี เล่นไหม");
        QTest::newRow("arabic") << QStringLiteral("مرحبا، نلعب؟");
        QTest::newRow("emoji") << QStringLiteral("🎉🔥");
    }

    // A name of two lines over a preview in another script: the row is as
    // tall as the preview's own line, whichever font draws it.
    void aConversationsHeightFollowsItsPreview()
    {
        QFETCH(QString, preview);
        Fixture f;
        const QString name = QStringLiteral("Marie-Charlotte de La Rochefoucauld-Montbazon");
        f.social({pal("f1", name), pal("f2", "Max")},
                 {conversation("f1", 0, text("m1", 3, false, preview)),
                  conversation("f2", 0, text("m2", 5, false, "Salut"))});
        QVERIFY(f.open());
        QTRY_VERIFY(f.shows("conversation-f2"));
        // Forces a frame, so the heights read next are those of a finished layout.
        f.screen.view().grabWindow();
        auto *row = f.screen.find<QQuickItem>("conversation-f1");
        QVERIFY(row);
        QCOMPARE(f.text(QStringLiteral("conversationPreview")), preview);
        // The list gives each row a height worked out from its texts. It must match what the row
        // needs once its real font is known.
        QVERIFY2(std::abs(row->height() - row->implicitHeight()) < 0.5,
                 qPrintable(QStringLiteral("placed %1 tall for %2").arg(row->height()).arg(row->implicitHeight())));
        // The next row starts right under it.
        auto *next = f.screen.find<QQuickItem>("conversation-f2");
        // One pixel for the line between two rows; any error in the first height would move the
        // second row.
        QCOMPARE(next->mapToScene(QPointF(0, 0)).y(), row->mapToScene(QPointF(0, row->implicitHeight())).y() + 1);
        f.screen.savePng("messages-preview-" + QString::fromLatin1(QTest::currentDataTag()));
    }

    // A notification's age follows the clock while the sheet shows, turning
    // within a second of its change.
    void notificationTimeFollowsTheClock()
    {
        Fixture f;
        // Two minutes old when the sheet opens, and already read, so nothing but its age can
        // change.
        const QJsonObject entry{{"id", "n1"}, {"kind", "message"}, {"fromId", "f1"}, {"title", "Zoé"},
                                {"body", "On joue ?"}, {"date", wire::iso(now.addSecs(-120))}, {"read", true}};
        f.h.reply("GET notifications", QJsonObject{{"notifications", QJsonArray{entry}}, {"unread", 0}});
        f.h.reply("POST notifications/read", QByteArray("{}"));
        QVERIFY(f.screen.load(QStringLiteral("games/messages/NotificationsSheet.qml"),
                              {{QStringLiteral("store"), QVariant::fromValue(static_cast<QObject *>(f.h.store.get()))}}));
        QTRY_VERIFY(f.shows("notificationTime"));
        QCOMPARE(f.text("notificationTime"), QStringLiteral("il y a 2 min"));
        // One millisecond short of forty minutes: the age is 41 min 59.999 s and still reads 41.
        f.h.clock.advance(40 * 60 * 1000 - 1);
        QCOMPARE(f.text("notificationTime"), QStringLiteral("il y a 41 min"));
        // A second later the age is 42 min 0.999 s, so the text must have changed within that
        // second.
        f.h.clock.advance(1000);
        QCOMPARE(f.text("notificationTime"), QStringLiteral("il y a 42 min"));
    }

    void longFriendListsKeepTheirLength_data()
    {
        QTest::addColumn<bool>("sheet");
        QTest::newRow("conversations") << false;
        QTest::newRow("new message") << true;
    }

    // Friends whose names are short or too long for their line, online or
    // not: the page knows its length from the start and keeps it, whichever
    // rows are made; every row lies at one place, right under the one before
    // it, and the last one ends where the list does.
    void longFriendListsKeepTheirLength()
    {
        QFETCH(bool, sheet);
        // Row heights are worked out from texts while the page's length follows the rows, the kind
        // of layout in which a binding loop can appear.
        QTest::failOnWarning(QRegularExpression(QStringLiteral("[Bb]inding loop")));
        Fixture f;
        QJsonArray friendList;
        QJsonArray conversations;
        for (int i = 0; i < 120; ++i) {
            const QString id = QStringLiteral("p%1").arg(i, 3, 10, QChar('0'));
            // One name in three is too long for its line, so long and short names alternate all
            // the way down the list.
            const QString name = i % 3 == 0 ? "Marie-Charlotte de La Rochefoucauld-Montbazon " + id : "Ami " + id;
            friendList.append(pal(id, name, i % 2 == 0 ? QStringLiteral("online") : QStringLiteral("offline")));
            conversations.append(conversation(id, i % 4 == 0 ? 2 : 0, text("m" + id, i + 1, false, "Salut")));
        }
        f.social(friendList, conversations);
        QVERIFY(f.open());
        f.settle();
        // The same checks serve both lists; only the prefix of the rows, the page that scrolls and
        // the card around them change.
        QString prefix = QStringLiteral("conversation-");
        QQuickItem *scroll = f.screen.find<QQuickItem>("messagesScroll");
        QQuickItem *card = f.screen.find<QQuickItem>("conversationList");
        if (sheet) {
            QVERIFY(f.screen.tap(QStringLiteral("newMessageButton")));
            QTRY_VERIFY(f.screen.find<QObject>("newMessageSheet")->property("opened").toBool());
            prefix = QStringLiteral("pick-");
            scroll = f.screen.find<QQuickItem>("newMessageScroll");
            card = f.screen.find<QQuickItem>("newMessageList");
        }
        QVERIFY(scroll && card);
        // The sheet makes its rows after it has opened, so at least one is awaited before the
        // length is read.
        QTRY_VERIFY(f.screen.countAlive(prefix) > 0);
        auto *content = scroll->property("contentItem").value<QQuickItem *>();
        f.screen.view().grabWindow();
        // Read before any scrolling, when few rows have been made; the walk must never find
        // another value.
        const qreal length = scroll->property("contentHeight").toReal();

        QStringList names;
        for (int i = 0; i < 120; ++i)
            names.append(prefix + QStringLiteral("p%1").arg(i, 3, 10, QChar('0')));
        // Besides the faults that walkPage finds itself, each row is checked for a height that
        // differs from what its content needs.
        const PageWalk walk = walkPage(f.screen, scroll, names, [](QQuickItem *row, qreal height, QStringList &faults) {
            if (std::abs(row->implicitHeight() - height) > 0.5)
                faults.append(QStringLiteral("%1 is %2 tall for %3").arg(row->objectName()).arg(height).arg(row->implicitHeight()));
        });
        // The first five faults are enough to see what went wrong; the rest would fill the report.
        QVERIFY2(walk.faults.isEmpty(), qPrintable(walk.faults.mid(0, 5).join("; ")));
        QCOMPARE(walk.placed.size(), 120);
        // The shortest and the longest length seen during the walk both equal the first one, so
        // the page never changed on the way.
        QCOMPARE(walk.shortest, length);
        QCOMPARE(walk.longest, length);
        // A long name keeps to one line: its row is as tall as a short name's.
        QCOMPARE(walk.placed.value(prefix + "p003").second, walk.placed.value(prefix + "p001").second);
        // The last row ends where the list does.
        qreal end = 0;
        for (const auto &at : std::as_const(walk.placed))
            end = std::max(end, at.first + at.second);
        // Compared in the coordinates of the scrolled content, where both the rows and the card
        // keep their place whatever the scroll.
        QCOMPARE(end, card->mapToItem(content, QPointF(0, card->height())).y());
        f.screen.savePng(sheet ? QStringLiteral("messages-new-message-long") : QStringLiteral("messages-conversations-long"));
    }

    // A long list of rows of one and two lines: the page knows its length
    // from the start and keeps it, whichever rows are made, without its
    // layout feeding on itself; every row lies at one place on the page,
    // right under the one before it.
    void longNotificationListKeepsItsLength()
    {
        QTest::failOnWarning(QRegularExpression(QStringLiteral("[Bb]inding loop")));
        Fixture f;
        QJsonArray list;
        // Every third body takes two lines, and every second notification is read, which leaves
        // the 60 unread announced below.
        for (int i = 0; i < 120; ++i) {
            const QString body = i % 3 == 0
                ? QStringLiteral("Zoé t'a écrit un long message qui prend bien plus d'une ligne de texte, et même deux")
                : QStringLiteral("On joue ?");
            list.append(QJsonObject{{"id", "n" + QString::number(i)}, {"kind", "message"}, {"fromId", "f1"},
                                    {"title", "Zoé"}, {"body", body}, {"date", wire::iso(now.addSecs(-60 * i))},
                                    {"read", i % 2 == 0}});
        }
        f.h.reply("GET notifications", QJsonObject{{"notifications", list}, {"unread", 60}});
        f.h.reply("POST notifications/read", QByteArray("{}"));
        QVERIFY(f.screen.load(QStringLiteral("games/messages/NotificationsSheet.qml"),
                              {{QStringLiteral("store"), QVariant::fromValue(static_cast<QObject *>(f.h.store.get()))}}));
        QTRY_VERIFY(f.shows("notification-n0"));
        auto *scroll = f.screen.find<QQuickItem>("notificationsScroll");
        QVERIFY(scroll);
        auto *content = scroll->property("contentItem").value<QQuickItem *>();
        f.screen.view().grabWindow();
        const qreal length = scroll->property("contentHeight").toReal();
        // More than 60 for each of the 120 rows, so the length already counts rows that are not
        // made yet.
        QVERIFY(length > 120 * 60);

        QStringList names;
        for (int i = 0; i < 120; ++i)
            names.append("notification-n" + QString::number(i));
        // No extra check is passed here: the walk compares the places and the length, and the
        // tests of height follow by name.
        const PageWalk walk = walkPage(f.screen, scroll, names);
        QVERIFY2(walk.faults.isEmpty(), qPrintable(walk.faults.mid(0, 5).join("; ")));
        QCOMPARE(walk.placed.size(), 120);
        QCOMPARE(walk.shortest, length);
        QCOMPARE(walk.longest, length);
        // Rows of two lines are taller than rows of one.
        QVERIFY(walk.placed.value("notification-n3").second > walk.placed.value("notification-n4").second + 10);
        // Neither 4 nor 5 is a multiple of 3, so both rows have one line and must be equally tall.
        QCOMPARE(walk.placed.value("notification-n4").second, walk.placed.value("notification-n5").second);
        // The last row ends where the page says the list ends.
        QCOMPARE(walk.placed.value("notification-n119").first + walk.placed.value("notification-n119").second, length - 30);
        // The middle of the list is shown, so the picture has rows of both kinds.
        scroll->setProperty("contentY", length / 2);
        f.screen.savePng(QStringLiteral("messages-notifications-long"));

        // Turned to landscape, every body takes one line: the page measures
        // its rows again.
        f.screen.view().resize(852, 393);
        // The resize reaches the page through events, so the new width is awaited before the
        // length is read again.
        QTRY_COMPARE(scroll->width(), 852.0);
        f.screen.view().grabWindow();
        // Scrolls to the new end, which makes the last row and lets its place be compared with the
        // new length.
        scroll->setProperty("contentY", scroll->property("contentHeight").toReal() - scroll->height());
        f.screen.view().grabWindow();
        const qreal wide = scroll->property("contentHeight").toReal();
        // The rows of two lines have lost one, so the page must be clearly shorter than it was
        // upright.
        QVERIFY(wide < length - 20);
        auto *last = f.screen.find<QQuickItem>("notification-n119");
        QVERIFY(last && last->isVisible());
        // The page keeps the same 30 under its last row as it did upright.
        QCOMPARE(last->mapToItem(content, QPointF(0, last->height())).y(), wide - 30);
        QCOMPARE(last->height(), f.screen.find<QQuickItem>("notification-n118")->height());
    }
};

// Makes this file a program of its own with its own main, unlike the suites that register
// themselves with SuiteRegistration.
QTEST_MAIN(TestMessageScreens)
#include "tst_messagescreens.moc"

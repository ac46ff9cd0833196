/*
 * Drives a ChatPage against a real store and a scripted server, and checks what the page shows and
 * which requests and socket frames leave. A Chat fixture queues a reply, lets the store fetch it,
 * then binds the page to that store; tests go on by queueing further replies, pushing frames or
 * advancing the fixture's clock. Replies must be queued before the call that asks for them.
 * Effects inside the process are compared directly, while those that need the server are awaited
 * with QTRY macros or behind an extra round trip.
 */
#include "TestSuites.h"

#include "AwaitTask.h"
#include "core/SettingKey.h"
#include "messages/ChatPage.h"
#include "tst_gamesstore.h"

#include <QJsonArray>
#include <QSignalSpy>
#include <QTest>

using namespace velmorra;

namespace {

// A fixed UTC instant keeps message times the same on any machine and in any time zone.
const QDateTime t0 = QDateTime(QDate(2026, 3, 10), QTime(10, 0), Qt::UTC);

// The message is placed `minute` minutes after t0, and a read one gets its `readAt` 30 seconds
// later: minute 1 gives 10:01:00, read at 10:01:30. An unread message has no `readAt` key at all.
QJsonObject readMessage(const QString &id, int minute, bool fromMe, bool read)
{
    auto m = wire::message(id, t0.addSecs(60 * minute), fromMe);
    if (read)
        m.insert("readAt", wire::iso(t0.addSecs(60 * minute + 30)));
    return m;
}

// Member order matters: `page` is declared after `h`, so it is destroyed first, while the store
// and clock it was given pointers to still exist.
struct Chat {
    StoreHarness h;
    ChatPage page;

    // By default f1 is a known friend. Passing an empty array makes f1 a stranger, though the page
    // is still opened on that id.
    explicit Chat(const QJsonArray &friends = {wire::friendDto("f1", "Zoé")})
    {
        // The friends are in the store before the page is attached, so the page starts from a
        // filled list.
        h.reply("GET social", wire::social({{"friends", friends}}));
        awaitTask(h.store->refreshSocial());
        page.setClock(&h.clock);
        page.setDefaults(&h.defaults);
        page.setStore(h.store.get());
        page.setFriendId("f1");
    }
    // Fills the store through its own loader, without the page appearing, so a test can have a
    // history before any read mark is sent.
    void thread(const QJsonArray &messages)
    {
        h.reply("GET messages/f1", QJsonObject{{"messages", messages}});
        awaitTask(h.store->loadMessages("f1"));
    }
    // Takes the path of a message pushed by the server, as opposed to thread(), which replaces a
    // request's answer.
    void receive(const QJsonObject &message)
    {
        h.frame({{"type", "message"}, {"withUserId", "f1"}, {"message", message}});
    }
    // The messages tab shows this chat, seen.
    void show()
    {
        // Both settings are needed: the messages tab must be the current one and f1 must be the
        // last entry of the path. With the path {"f1", "f2"} the chat counts as covered.
        h.store->setTab(GamesTab::messages);
        h.store->setMessagesPath({"f1"});
    }
    int typingFrames() const { return int(h.frameTypes().count("typing")); }
    // The count runs from the creation of the harness, so later checks in a test include the
    // requests of earlier steps.
    int readRequests() const { return int(h.requestsTo("POST", "messages/f1/read").size()); }
};

} // namespace

// Qt Test runs the private slots in turn, and one with a `_data` partner once per row of that
// partner. Each test builds its own Chat, so no state passes from one row to the next.
class TestChatPage : public QObject {
    Q_OBJECT
private slots:
    // The rule behind the rows: the friend's messages are skipped, and the newest own message
    // decides alone. If it is read its id is returned, otherwise the result is empty.
    void lastReadId_data()
    {
        QTest::addColumn<QJsonArray>("messages");
        QTest::addColumn<QString>("lastRead");
        QTest::newRow("empty thread") << QJsonArray{} << "";
        QTest::newRow("only the friend's") << QJsonArray{readMessage("a", 1, false, true)} << "";
        QTest::newRow("own, read") << QJsonArray{readMessage("a", 1, true, true)} << "a";
        QTest::newRow("own, unread") << QJsonArray{readMessage("a", 1, true, false)} << "";
        // "a" is read but "b" is the newest own message and is not, so the answer is empty rather
        // than falling back to "a".
        QTest::newRow("older read, newest unread: no mark")
            << QJsonArray{readMessage("a", 1, true, true), readMessage("b", 2, true, false)} << "";
        QTest::newRow("newest own read, a reply after it")
            << QJsonArray{readMessage("a", 1, true, true), readMessage("b", 2, false, false)} << "a";
    }
    void lastReadId()
    {
        QFETCH(QJsonArray, messages);
        QFETCH(QString, lastRead);
        Chat chat;
        chat.thread(messages);
        QCOMPARE(chat.page.lastReadId(), lastRead);
        // Read receipts have not been switched off here, so the mark shown equals the id found.
        // The next test covers the setting that separates the two.
        QCOMPARE(chat.page.readMarkId(), lastRead);
    }

    void readReceiptsOffHideTheMarkAndAreFollowedLive()
    {
        Chat chat;
        chat.thread({readMessage("a", 1, true, true)});
        // The spy is created after the thread has loaded, so the signals of that load are not
        // counted and one switch of the setting must give exactly one.
        QSignalSpy changed(&chat.page, &ChatPage::changed);
        chat.h.defaults.setValue(SettingKey::privacyReadReceipts, false);
        QCOMPARE(changed.size(), 1);
        QCOMPARE(chat.page.readMarkId(), QString());
        chat.h.defaults.setValue(SettingKey::privacyReadReceipts, true);
        QCOMPARE(chat.page.readMarkId(), QStringLiteral("a"));
    }

    // Each wait is the number of milliseconds the clock moves before the draft at the same index
    // is set, so both lists need the same length. A frame goes out when the draft grows and more
    // than 2000 ms have passed since the last frame.
    void typingSignal_data()
    {
        QTest::addColumn<QStringList>("drafts");
        QTest::addColumn<QList<int>>("waits");
        QTest::addColumn<int>("frames");
        QTest::newRow("first keystroke") << QStringList{"a"} << QList<int>{0} << 1;
        QTest::newRow("two keystrokes within 2 s") << QStringList{"a", "ab"} << QList<int>{0, 1500} << 1;
        // The limit is strict: at 2000 ms the second keystroke is still held back, and at 2100 ms
        // in the next row it is sent.
        QTest::newRow("exactly 2.0 s later") << QStringList{"a", "ab"} << QList<int>{0, 2000} << 1;
        QTest::newRow("2.1 s later") << QStringList{"a", "ab"} << QList<int>{0, 2100} << 2;
        // The single frame comes from the first draft, "abc". The three shorter drafts follow 2100
        // ms apart, so it is their length and not the time limit that keeps them silent.
        QTest::newRow("deleting never") << QStringList{"abc", "ab", "a", ""} << QList<int>{0, 2100, 2100, 2100} << 1;
        QTest::newRow("a shorter paste never") << QStringList{"abcdef", "xy"} << QList<int>{0, 3000} << 1;
        QTest::newRow("same length replaced") << QStringList{"ab", "cd"} << QList<int>{0, 3000} << 1;
        // The string grows from one UTF-16 unit to two, yet the reader still sees one character.
        // Growth therefore has to be measured in visible characters, not with QString::size().
        QTest::newRow("a combining accent is no new character")
            << QStringList{"e", "e\u0301"} << QList<int>{0, 3000} << 1;
        QTest::newRow("an emoji's selector is no new character")
            << QStringList{"\u2764", "\u2764\uFE0F"} << QList<int>{0, 3000} << 1;
    }
    void typingSignal()
    {
        QFETCH(QStringList, drafts);
        QFETCH(QList<int>, waits);
        QFETCH(int, frames);
        Chat chat;
        for (qsizetype i = 0; i < drafts.size(); ++i) {
            // Time moves on the harness clock that the page was given, so rows of several seconds
            // take no real waiting.
            chat.h.clock.advance(waits.at(i));
            chat.page.setDraft(drafts.at(i));
        }
        QCOMPARE(chat.typingFrames(), frames);
    }

    void canSend_data()
    {
        QTest::addColumn<QString>("draft");
        QTest::addColumn<bool>("canSend");
        QTest::newRow("empty") << "" << false;
        QTest::newRow("spaces") << "   " << false;
        QTest::newRow("line breaks") << "\n\n" << false;
        QTest::newRow("text") << " GG " << true;
        // This and the next three rows are drafts that trimming would not empty: the characters
        // are not white space, yet nothing readable would be sent. A check on a trimmed string
        // alone would let them through.
        QTest::newRow("braille blank") << "\u2800" << false;
        QTest::newRow("lone combining accent") << "\u0301" << false;
        QTest::newRow("null notehead") << "\U0001D159" << false;
        QTest::newRow("zero-width space") << "\u200B" << false;
        // The same accent that is refused alone is accepted here, because it has a base letter to
        // sit on.
        QTest::newRow("accent on a letter") << "e\u0301" << true;
    }
    void canSend()
    {
        QFETCH(QString, draft);
        QFETCH(bool, canSend);
        Chat chat;
        chat.page.setDraft(draft);
        QCOMPARE(chat.page.canSend(), canSend);
        // send() is called even when canSend() is false: it must then do nothing and keep the
        // draft as typed. Otherwise the draft is emptied at once, before the server has answered.
        chat.page.send();
        QCOMPARE(chat.page.draft(), canSend ? QString() : draft);
        if (canSend)
            QTRY_COMPARE(chat.h.requestsTo("POST", "messages/f1").size(), 1);
        // A request that should not exist cannot be awaited, so the test gives it 50 ms to turn
        // up. This also catches a second request after the first.
        QTest::qWait(50);
        QCOMPARE(chat.h.requestsTo("POST", "messages/f1").size(), canSend ? 1 : 0);
    }

    void appearingMarksReadAndLoads()
    {
        Chat chat;
        // Replaces the answer used by the fixture with one that has a conversation of three unread
        // messages, so there is a count for appear() to clear.
        chat.h.reply("GET social",
                     wire::social({{"friends", QJsonArray{wire::friendDto("f1", "Zoé")}},
                                   {"conversations", QJsonArray{QJsonObject{
                                                         {"userId", "f1"}, {"name", "Zoé"}, {"unread", 3},
                                                         {"last", readMessage("a", 1, false, false)}}}}}));
        awaitTask(chat.h.store->refreshSocial());
        QCOMPARE(chat.h.store->unread().value("f1"), 3);
        chat.h.reply("GET messages/f1", QJsonObject{{"messages", QJsonArray{readMessage("a", 1, false, false)}}});
        chat.show();
        chat.page.appear();
        // The local count is checked without waiting: it must drop when the page appears, not when
        // the server confirms the read mark.
        QVERIFY(!chat.h.store->unread().contains("f1"));
        QTRY_COMPARE(chat.readRequests(), 1);
        QTRY_VERIFY(!chat.h.requestsTo("GET", "messages/f1").isEmpty());
    }

    // The conversation list knows only the last message; the history that
    // the opening loads adds the earlier ones.
    void openingSendsOneReadWhateverTheHistoryBrings()
    {
        Chat chat;
        chat.show();
        chat.h.reply("GET social",
                     wire::social({{"friends", QJsonArray{wire::friendDto("f1", "Zoé")}},
                                   {"conversations", QJsonArray{QJsonObject{
                                                         {"userId", "f1"}, {"name", "Zoé"}, {"unread", 2},
                                                         {"last", readMessage("c", 3, false, false)}}}}}));
        awaitTask(chat.h.store->refreshSocial());
        // The store knows one message, "c", and the load raises that to three. This change in
        // count belongs to the opening and must not send a second read mark.
        const QJsonArray history{readMessage("a", 1, true, false), readMessage("b", 2, false, false),
                                 readMessage("c", 3, false, false)};
        chat.h.reply("GET messages/f1", QJsonObject{{"messages", history}});
        chat.page.appear();
        QVERIFY(!chat.h.store->unread().contains("f1"));
        QTRY_COMPARE(chat.page.messages()->rowCount(), 3);
        // One more round trip, behind which a read sent as the history landed would have come.
        awaitTask(chat.h.store->loadMessages("f1"));
        QCOMPARE(chat.readRequests(), 1);

        // Opened, the chat is still marked read as messages come.
        chat.receive(readMessage("d", 4, false, false));
        QTRY_VERIFY(chat.readRequests() > 1);
        QVERIFY(!chat.h.store->unread().contains("f1"));
    }

    void everyCountChangeMarksReadAgainAndScrolls()
    {
        Chat chat;
        chat.thread({readMessage("a", 1, false, false)});
        // Created before "b" arrives, so scrolls caused while the chat is still off screen are
        // counted as well.
        QSignalSpy scrolls(&chat.page, &ChatPage::scrollToEnd);
        chat.receive(readMessage("b", 2, false, false));
        QCOMPARE(chat.readRequests(), 0); // not shown yet
        // The loaded copy of "b" carries a reaction, so the test can tell when the load landed:
        // a message arriving before that would race the reply.
        auto loadedB = readMessage("b", 2, false, false);
        loadedB.insert("reactions", QJsonArray{QJsonObject{{"emoji", "👍"}, {"fromMe", true}}});
        chat.h.reply("GET messages/f1",
                     QJsonObject{{"messages", QJsonArray{readMessage("a", 1, false, false), loadedB}}});
        chat.show();
        chat.page.appear();
        QTRY_VERIFY(!chat.h.store->conversations().value("f1").last().reactions.isEmpty());
        // Appearing accounts for this one mark. The load returned the same two messages, so the
        // count did not change and no further mark was due.
        QCOMPARE(chat.readRequests(), 1);
        // The user's own message, confirmed by the server, changes the count too.
        chat.h.reply("POST messages/f1", QJsonObject{{"message", readMessage("c", 3, true, false)}});
        chat.page.sendQuickReply("GG");
        QTRY_COMPARE(chat.readRequests(), 2);
        QVERIFY(!chat.h.store->unread().contains("f1"));
        // A reaction changes no count: no read request.
        chat.h.frame({{"type", "reaction"}, {"withUserId", "f1"}, {"messageId", "c"},
                      {"reactions", QJsonArray{QJsonObject{{"emoji", "🔥"}, {"fromMe", false}}}}});
        QTest::qWait(50);
        QCOMPARE(chat.readRequests(), 2);
        // A lower bound, since the test does not fix how many scrolls the opening itself causes.
        QVERIFY(scrolls.size() >= 2);
    }

    // A read mark goes only while the chat is on screen: off screen, what
    // comes raises the unread count, and coming back marks it read then.
    void readMarksFollowTheChatOnScreen_data()
    {
        // Each row breaks one of the three conditions for being on screen and leaves the other two
        // as they were: the tab, the top of the path, and whether the window is seen.
        QTest::addColumn<QString>("away");
        QTest::newRow("another tab") << "tab";
        QTest::newRow("another chat on top") << "path";
        QTest::newRow("window minimised") << "window";
    }
    void readMarksFollowTheChatOnScreen()
    {
        QFETCH(QString, away);
        Chat chat;
        chat.thread({readMessage("a", 1, false, false)});
        chat.show();
        chat.page.appear();
        QTRY_COMPARE(chat.readRequests(), 1);
        awaitTask(chat.h.store->loadMessages("f1"));
        // Taken after a further round trip, so a mark still on its way is part of the baseline and
        // cannot be mistaken for one sent off screen.
        const auto readsOnScreen = chat.readRequests();

        if (away == QLatin1String("tab"))
            chat.h.store->setTab(GamesTab::friends);
        else if (away == QLatin1String("path"))
            chat.h.store->setMessagesPath({"f1", "f2"});
        else
            chat.h.store->setMessagesSeen(false);
        chat.receive(readMessage("b", 2, false, false));
        chat.receive(readMessage("c", 3, false, false));
        // Its own message confirmed changes the count as well.
        chat.h.reply("POST messages/f1", QJsonObject{{"message", readMessage("d", 4, true, false)}});
        chat.page.sendQuickReply("GG");
        // The four rows are "a", the friend's "b" and "c", and the own message "d". The unread
        // count below is 2 because "a" was read on screen and "d" is the user's own.
        QTRY_COMPARE(chat.page.messages()->rowCount(), 4);
        awaitTask(chat.h.store->loadMessages("f1"));
        QCOMPARE(chat.readRequests(), readsOnScreen);
        QCOMPARE(chat.h.store->unread().value("f1"), 2);
        QCOMPARE(chat.h.store->totalUnread(), 2);

        if (away == QLatin1String("tab"))
            chat.h.store->setTab(GamesTab::messages);
        else if (away == QLatin1String("path"))
            chat.h.store->setMessagesPath({"f1"});
        else
            chat.h.store->setMessagesSeen(true);
        // Coming back clears the count immediately and sends one mark for everything missed, not
        // one per message.
        QVERIFY(!chat.h.store->unread().contains("f1"));
        QTRY_COMPARE(chat.readRequests(), readsOnScreen + 1);
    }

    // A chat built off screen gives no mark until it comes on screen.
    void aChatAppearingOffScreenWaitsToBeSeen()
    {
        Chat chat;
        chat.receive(readMessage("a", 1, false, false));
        // The path already leads to the chat, but the messages tab is not selected, so appear()
        // loads the history and holds the read mark back.
        chat.h.store->setMessagesPath({"f1"});
        chat.h.reply("GET messages/f1", QJsonObject{{"messages", QJsonArray{readMessage("a", 1, false, false)}}});
        chat.page.appear();
        QTRY_VERIFY(!chat.h.requestsTo("GET", "messages/f1").isEmpty());
        awaitTask(chat.h.store->loadMessages("f1"));
        QCOMPARE(chat.readRequests(), 0);
        QCOMPARE(chat.h.store->totalUnread(), 1);
        chat.h.store->setTab(GamesTab::messages);
        QCOMPARE(chat.h.store->totalUnread(), 0);
        QTRY_COMPARE(chat.readRequests(), 1);
    }

    // A reload whose answer left the server before the chat's read mark
    // reached it brings a count back: the chat on screen is read again at
    // once, so the tab's badge never counts it; off screen the count stays.
    void aCountForTheChatOnScreenIsReadAtOnce_data()
    {
        QTest::addColumn<bool>("onScreen");
        QTest::newRow("on screen") << true;
        QTest::newRow("another tab") << false;
    }
    void aCountForTheChatOnScreenIsReadAtOnce()
    {
        QFETCH(bool, onScreen);
        Chat chat;
        chat.thread({readMessage("a", 1, false, false)});
        chat.show();
        chat.page.appear();
        QTRY_COMPARE(chat.readRequests(), 1);
        awaitTask(chat.h.store->loadMessages("f1"));
        if (!onScreen)
            chat.h.store->setTab(GamesTab::friends);
        // The answer repeats message "a" with an unread count of 1. No message is new, so a mark
        // sent now must come from the returning count and not from a change in the number of
        // messages.
        chat.h.reply("GET social",
                     wire::social({{"friends", QJsonArray{wire::friendDto("f1", "Zoé")}},
                                   {"conversations", QJsonArray{QJsonObject{
                                                         {"userId", "f1"}, {"name", "Zoé"}, {"unread", 1},
                                                         {"last", readMessage("a", 1, false, false)}}}}}));
        awaitTask(chat.h.store->refreshSocial());
        QCOMPARE(chat.h.store->totalUnread(), onScreen ? 0 : 1);
        QTRY_COMPARE(chat.readRequests(), onScreen ? 2 : 1);
    }

    // Back on screen with nothing new, the chat owes no mark once the last
    // one went through; one the server refused is sent again.
    void comingBackMarksReadOnlyWhatIsOwed_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<int>("marksBack");
        QTest::newRow("last mark taken") << 200 << 0;
        QTest::newRow("last mark refused") << 500 << 1;
    }
    void comingBackMarksReadOnlyWhatIsOwed()
    {
        QFETCH(int, status);
        QFETCH(int, marksBack);
        Chat chat;
        chat.thread({readMessage("a", 1, false, false)});
        // Queued before appear(), which sends the mark, so that the very first mark gets this
        // status.
        chat.h.reply("POST messages/f1/read", QByteArray("{}"), status);
        chat.show();
        chat.page.appear();
        QTRY_COMPARE(chat.readRequests(), 1);
        // One more round trip, behind which the mark's answer has landed.
        awaitTask(chat.h.store->loadMessages("f1"));
        chat.h.store->setTab(GamesTab::friends);
        chat.h.store->setTab(GamesTab::messages);
        awaitTask(chat.h.store->loadMessages("f1"));
        // With 200 the total stays at 1. With 500 the mark is still owed, so the return to the tab
        // makes it 2. The local unread count is 0 in both cases.
        QCOMPARE(chat.readRequests(), 1 + marksBack);
        QCOMPARE(chat.h.store->totalUnread(), 0);
    }

    void typingBubbleScrolls()
    {
        Chat chat;
        QSignalSpy scrolls(&chat.page, &ChatPage::scrollToEnd);
        chat.h.frame({{"type", "typing"}, {"fromUserId", "f1"}});
        QCOMPARE(chat.page.statusText(), QStringLiteral("écrit…"));
        QCOMPARE(scrolls.size(), 1);
        // Advancing by exactly typingMs is enough to end the typing state. The bubble's going
        // changes the height of the list as its coming did, hence the second scroll.
        chat.h.clock.advance(GamesStore::typingMs);
        QCOMPARE(chat.page.statusText(), QStringLiteral("En ligne"));
        QCOMPARE(scrolls.size(), 2);
    }

    // With the socket gone nothing says who is there: the header shows the
    // friend as no longer live, and the next "hello" brings her presence back.
    void presenceIsNotLiveWhileTheSocketIsGone_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("live");
        QTest::newRow("online") << "online" << "En ligne";
        QTest::newRow("playing") << "playing" << "Joue à THE ONE";
    }
    void presenceIsNotLiveWhileTheSocketIsGone()
    {
        QFETCH(QString, kind);
        QFETCH(QString, live);
        QJsonObject zoe = wire::friendDto("f1", "Zoé");
        // The status has to be in the object before Chat is built, because the constructor loads
        // the friends.
        zoe.insert("status", QJsonObject{{"kind", kind}, {"game", "unorush"}});
        Chat chat({zoe});
        chat.h.signIn();
        // The test calls this callback by hand to imitate the socket's state, so it first makes
        // sure that signing in has set it.
        QVERIFY(chat.h.onLive);
        QCOMPARE(chat.page.statusText(), live);

        chat.h.onLive(false);
        QCOMPARE(chat.page.statusText(), QStringLiteral("Hors ligne"));
        QVERIFY(chat.h.store->onlineFriends().isEmpty());

        // Being live again is followed by the connection step, and the status is awaited because
        // the presence comes back with a later answer.
        chat.h.onLive(true);
        chat.h.onConnect();
        QTRY_COMPARE(chat.page.statusText(), live);
    }

    void aFailedTextReturnsToAnEmptyDraft()
    {
        Chat chat;
        chat.h.reply("POST messages/f1", QByteArray(R"({"error":"blocked","message":"Message refusé."})"), 403);
        chat.page.setDraft("  coucou ");
        chat.page.send();
        QCOMPARE(chat.page.draft(), QString());
        // The text comes back trimmed: "  coucou " was typed and "coucou" is restored. It may
        // return because the draft was still empty when the refusal arrived.
        QTRY_COMPARE(chat.page.draft(), QStringLiteral("coucou"));
        QCOMPARE(chat.h.store->toast().value_or(QString()), QStringLiteral("Message refusé."));
    }

    void aFailedTextLeavesANewDraftAlone()
    {
        Chat chat;
        // Holding the answer back gives the test time to type a new draft between the sending and
        // the failure.
        chat.h.server.holdNext();
        chat.page.setDraft("premier");
        chat.page.send();
        QTRY_VERIFY(chat.h.server.holding());
        chat.page.setDraft("second");
        chat.h.server.answerHeld(500, R"({"error":"oops","message":"Panne."})");
        // Waiting for the toast first proves the failure has been handled; only then does an
        // unchanged "second" show that the old text was not put back.
        QTRY_COMPARE(chat.h.store->toast().value_or(QString()), QStringLiteral("Panne."));
        QCOMPARE(chat.page.draft(), QStringLiteral("second"));
    }

    void anotherChatsFailureIsNotTaken()
    {
        Chat chat;
        chat.h.reply("POST messages/f2", QByteArray(R"({"error":"x","message":"Non."})"), 400);
        // Sent through the store, not the page. The toast appears for any chat, but the failed
        // text "ailleurs" must not land in the draft of the page opened on f1.
        chat.h.store->send("ailleurs", "f2");
        QTRY_COMPARE(chat.h.store->toast().value_or(QString()), QStringLiteral("Non."));
        QCOMPARE(chat.page.draft(), QString());
    }

    void blockingTheFriendLeavesTheChat()
    {
        Chat chat;
        chat.h.store->setMessagesPath({"f1"});
        chat.h.store->block("f1", "Zoé");
        // Checked without waiting: the path is emptied and the name falls back to "Ami" as soon as
        // block() returns.
        QVERIFY(chat.h.store->messagesPath().isEmpty());
        QCOMPARE(chat.page.friendName(), QStringLiteral("Ami"));
    }

    void aStrangerHasNoCard()
    {
        // With no friends loaded, f1 is unknown: name and avatar use their fallbacks, the status
        // is empty, and the profile target is an invalid QVariant, so there is no card to open.
        Chat chat(QJsonArray{});
        QCOMPARE(chat.page.friendName(), QStringLiteral("Ami"));
        QCOMPARE(chat.page.avatarName(), QStringLiteral("?"));
        QVERIFY(!chat.page.profileTarget().isValid());
        QCOMPARE(chat.page.statusText(), QString());
    }

    void theCardOfAFriendCarriesItsPresence()
    {
        Chat chat;
        const auto target = chat.page.profileTarget().value<ProfileTarget>();
        QCOMPARE(target.id, QStringLiteral("f1"));
        QVERIFY(target.isFriend);
        QCOMPARE(target.level, 3);
        QCOMPARE(target.status, std::optional(FriendStatus::online()));
    }
};

// Its constructor adds a factory for the suite during static initialisation. `static` keeps the
// name private to this source, so other suites can use the same one.
static SuiteRegistration<TestChatPage> registration;
#include "tst_chatpage.moc"

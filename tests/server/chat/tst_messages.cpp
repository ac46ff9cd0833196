/*
 * Drives the message, notification, reaction and GIF routes of a server from end to end, as two or
 * three signed-up players. Helpers in the unnamed namespace build request bodies and decode
 * replies and socket frames. A test that needs a server builds its own harness, so nothing carries
 * over from one test to the next. The usual path is join, befriend, post, then check three things:
 * the reply, the frames each player's socket received, and the state read back over HTTP. Frames
 * pile up on a socket until cleared, so tests clear them before the action whose frames they
 * count.
 */
#include "GamesPlayers.h"
#include "base/Database.h"
#include "base/ServerContext.h"
#include "chat/Messenger.h"
#include "chat/NotificationCenter.h"
#include "messages/MessagesFacts.h"
#include "realtime/PassTime.h"
#include "wire/GifPage.h"
#include "wire/MessageText.h"
#include "wire/WireAccount.h"
#include "wire/WireEvents.h"
#include "wire/WireRoom.h"
#include "wire/WireSocial.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QTemporaryDir>
#include <QTest>

namespace Wire = velmorra::Wire;
using velmorra::server::ServerOptions;

namespace {

// The text goes into the body untouched, so the outer spaces or invisible characters a test puts
// in it reach the server as they are.
QJsonObject text(const QString &t)
{
    return {{"kind", "text"}, {"text", t}};
}

// Replies and frames go through the app's strict decoders.
Wire::Message sent(const ServerHarness::Reply &reply)
{
    // QVERIFY and QCOMPARE leave with a bare return, which a helper that returns a value cannot
    // do. A refusal is therefore logged with its status and body, and it is up to the test to
    // compare the message it gets back.
    if (reply.status != 200)
        qWarning() << "send:" << reply.status << reply.body;
    return Wire::Sent::fromJson(reply.json()).message;
}

// The request carries the viewer's token, so fromMe and the flag on each reaction are from the
// viewer's side. Swapping the two players gives the same thread with those flags reversed.
QList<Wire::Message> messagesBetween(ServerHarness &h, const Player &viewer, const Player &other)
{
    return Wire::Messages::fromJson(h.get("messages/" + other.id, viewer.token).json()).messages;
}

// The list can be empty, as it is after a block. Tests that take first() do so where a message has
// already been exchanged.
QList<Wire::Conversation> conversations(ServerHarness &h, const Player &p)
{
    return Wire::Social::fromJson(h.get("social", p.token).json()).conversations;
}

Wire::Notifications notifications(ServerHarness &h, const Player &p)
{
    return Wire::Notifications::fromJson(h.get("notifications", p.token).json());
}

// Looks at the frames received so far and does not wait. Call it after a wait or a sync, or inside
// a QTRY macro that calls it again until the frames have come. The result is a copy, so it
// outlives a later clear of the socket's frames.
QList<QJsonObject> framesOf(const Player &p, const QString &type)
{
    QList<QJsonObject> out;
    // as_const keeps the loop from detaching a shared Qt container just to read it.
    for (const auto &frame : std::as_const(p.socket->frames))
        if (frame.value("type").toString() == type)
            out << frame;
    return out;
}

// Sends the whole set of settings with two of them open to choice. Mind the order of the two
// flags: (false) hides read receipts and leaves message notifications on, while (true, false) does
// the reverse.
QJsonObject settingsBody(bool readReceipts, bool notifyMessages = true)
{
    return {{"searchable", true},    {"acceptRequests", true},         {"showOnline", true},
            {"notifyInvites", true}, {"notifyMessages", notifyMessages}, {"notifyFriends", true},
            {"readReceipts", readReceipts}};
}

// A private room for four, which leaves a seat for the player invited by its host. The game id is
// the one the invitation test expects to find in the message.
QJsonObject roomBody()
{
    const QJsonObject settings{{"rounds", 8},          {"seconds", 12},         {"theme", "all"},
                               {"difficulty", "mixed"}, {"rules", QJsonArray()}, {"mode", "classic"}};
    return {{"gameId", "quizrush"}, {"isPublic", false}, {"maxPlayers", 4}, {"settings", settings}};
}

// The code returned is what the invite and join paths take. The status is not looked at here, so a
// test that depends on the room checks that the code is not empty.
QString createRoom(ServerHarness &h, const Player &host)
{
    return Wire::RoomResponse::fromJson(h.post("rooms", roomBody(), host.token).json()).room.code;
}

QList<velmorra::ChatReaction> reactionsIn(const QJsonObject &frame)
{
    return Wire::ReactionEvent::fromJson(frame).reactions;
}

// The smallest valid GIF: one pixel, of the size written in its header.
QByteArray tinyGif(int width = 1, int height = 1)
{
    QByteArray gif = QByteArray::fromHex("474946383961010001008000"
                                         "00ffffff00000021f90401000000002c00000000010001000002024401003b");
    // A GIF header keeps its width and then its height in bytes 6 to 9, low byte first: 120 by 90
    // is written 120, 0, 90, 0. The image data stays that of one pixel, so two sizes give files
    // that differ in these bytes alone, enough to tell them apart on download.
    gif[6] = char(width & 0xff);
    gif[7] = char(width >> 8);
    gif[8] = char(height & 0xff);
    gif[9] = char(height >> 8);
    return gif;
}

// False when the file cannot be opened, for instance because its folder does not exist, or when
// fewer bytes than asked are written. The file closes as it leaves scope, which flushes it before
// the caller goes on.
bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace

// Qt Test runs each private slot as a test, except that one ending in _data supplies the rows for
// the slot of the same name without the suffix. A helper added here as a private slot would be run
// as a test too, hence the free functions above.
class MessageTests : public QObject {
    Q_OBJECT
private slots:
    // Follows one conversation through its life: a message, an answer, reactions that replace and
    // remove each other, then the reading of it. The steps build on one another, so the counts
    // further down depend on what was sent above.
    void messageWithReactionAndReadReceipt()
    {
        ServerHarness h;
        auto zoe = join(h, "Zoé");
        auto bob = join(h, "Bob");
        QVERIFY(befriend(h, zoe, bob));
        // The harness clock moves when a test moves it, which is why the message's date can be
        // compared for equality rather than within a margin.
        const auto sentAt = h.clock().currentDateTime();

        // The spaces round the text are there to be trimmed: what comes back must be "Salut Bob
        // !", while the space inside stays.
        const auto mine = sent(h.post("messages/" + bob.id, text("  Salut Bob !  "), zoe.token));
        QVERIFY(mine.fromMe);
        QCOMPARE(mine.kind, QStringLiteral("text"));
        QCOMPARE(mine.text, QStringLiteral("Salut Bob !"));
        QCOMPARE(mine.date, sentAt);
        QVERIFY(!mine.readAt);

        // Each side gets the message, as it sees it.
        const auto toBob = bob.socket->waitForFrame("message");
        const auto toZoe = zoe.socket->waitForFrame("message");
        QVERIFY(toBob && toZoe);
        // withUserId names the other party from the receiver's side: Zoé in Bob's frame, Bob in
        // Zoé's. The message id is the same one the sender got in the reply; fromMe is what
        // changes.
        const auto bobEvent = Wire::MessageEvent::fromJson(*toBob);
        QCOMPARE(bobEvent.withUserId, zoe.id);
        QCOMPARE(bobEvent.message.id, mine.id);
        QVERIFY(!bobEvent.message.fromMe);
        const auto zoeEvent = Wire::MessageEvent::fromJson(*toZoe);
        QCOMPARE(zoeEvent.withUserId, bob.id);
        QVERIFY(zoeEvent.message.fromMe);

        const auto bobConversations = conversations(h, bob);
        QCOMPARE(bobConversations.size(), 1);
        QCOMPARE(bobConversations.first().userId, zoe.id);
        QCOMPARE(bobConversations.first().unread, 1);
        QCOMPARE(bobConversations.first().last.id, mine.id);
        QVERIFY(!bobConversations.first().last.fromMe);
        // One's own message never counts as unread: the same message gives 1 for Bob and 0 for
        // Zoé.
        QCOMPARE(conversations(h, zoe).first().unread, 0);
        // Nothing moves the clock between the two sends, so the order checked below has to hold
        // for messages of the same date as well.
        const auto reply = sent(h.post("messages/" + zoe.id, text("Coucou"), bob.token));
        QCOMPARE(messagesBetween(h, zoe, bob).size(), 2);
        QCOMPARE(messagesBetween(h, zoe, bob).first().id, mine.id); // oldest first
        QCOMPARE(messagesBetween(h, zoe, bob).last().id, reply.id);

        // One reaction per user: another emoji replaces it, the same one removes it.
        zoe.socket->frames.clear();
        // Both sockets start empty here, so the counts of three below come from the three posts
        // alone.
        bob.socket->frames.clear();
        const auto reactionPath = QStringLiteral("messages/%1/reaction").arg(mine.id);
        QCOMPARE(h.post(reactionPath, {{"emoji", "❤️"}}, bob.token).status, 200);
        QCOMPARE(h.post(reactionPath, {{"emoji", "😂"}}, zoe.token).status, 200);
        QCOMPARE(h.post(reactionPath, {{"emoji", "👍🏽"}}, bob.token).status, 200);
        QVERIFY(bob.socket->sync() && zoe.socket->sync());
        // Each post gives one frame to each side, a replacement included, and a frame carries the
        // full list after the change. Bob's heart came first, then Zoé's laugh, then Bob's thumb
        // in place of his heart. The thumb comes last in the list, so a replaced reaction loses
        // its old place. The flag is true for the viewer's own reaction.
        QTRY_COMPARE(framesOf(zoe, "reaction").size(), 3);
        const auto zoeLast = Wire::ReactionEvent::fromJson(framesOf(zoe, "reaction").last());
        QCOMPARE(zoeLast.withUserId, bob.id);
        QCOMPARE(zoeLast.messageId, mine.id);
        QCOMPARE(zoeLast.reactions, (QList<velmorra::ChatReaction>{{"😂", true}, {"👍🏽", false}}));
        QTRY_COMPARE(framesOf(bob, "reaction").size(), 3);
        const auto bobLast = Wire::ReactionEvent::fromJson(framesOf(bob, "reaction").last());
        QCOMPARE(bobLast.withUserId, zoe.id);
        QCOMPARE(bobLast.reactions, (QList<velmorra::ChatReaction>{{"😂", false}, {"👍🏽", true}}));
        // Bob sends the emoji he already has, which takes it off. Zoé's remains, so the optional
        // list still holds a value and can be dereferenced.
        QCOMPARE(h.post(reactionPath, {{"emoji", "👍🏽"}}, bob.token).status, 200);
        QCOMPARE(*messagesBetween(h, bob, zoe).first().reactions, (QList<velmorra::ChatReaction>{{"😂", false}}));

        // Bob reads: Zoé hears of it and sees when.
        QVERIFY(passTime(h, 60 * 1000, {zoe.socket.get(), bob.socket.get()}));
        // The path names the other player, not a message: the whole conversation is marked as read
        // in one call.
        QCOMPARE(h.post("messages/" + zoe.id + "/read", {}, bob.token).status, 200);
        const auto read = zoe.socket->waitForFrame("read");
        QVERIFY(read);
        QCOMPARE(Wire::ReadEvent::fromJson(*read).byUserId, bob.id);
        // The minute that passed keeps this from succeeding by accident: a readAt filled with the
        // date of sending would be sixty seconds off.
        QCOMPARE(messagesBetween(h, zoe, bob).first().readAt, h.clock().currentDateTime());
        QCOMPARE(conversations(h, bob).first().unread, 0);
        // Reading again with nothing new says nothing.
        zoe.socket->frames.clear();
        QCOMPARE(h.post("messages/" + zoe.id + "/read", {}, bob.token).status, 200);
        // A count of zero means something only after a sync. Without it, a frame still on its way
        // would go unseen and the check would pass too early.
        QVERIFY(zoe.socket->sync());
        QCOMPARE(zoe.socket->count("read"), 0);
    }

    // The reader's setting decides, not the writer's: Bob turns receipts off and Zoé, who left
    // hers on, learns nothing. What is held back is the news of the reading, not the reading
    // itself.
    void noReadReceiptWhenTheReaderHidesThem()
    {
        ServerHarness h;
        auto zoe = join(h, "Zoé");
        auto bob = join(h, "Bob");
        QVERIFY(befriend(h, zoe, bob));
        QCOMPARE(h.patch("me/settings", settingsBody(false), bob.token).status, 200);
        const auto mine = sent(h.post("messages/" + bob.id, text("Tu dors ?"), zoe.token));

        QCOMPARE(h.post("messages/" + zoe.id + "/read", {}, bob.token).status, 200);
        QVERIFY(zoe.socket->sync());
        QCOMPARE(zoe.socket->count("read"), 0);
        // The date must be missing from both places Zoé could find it, the thread here and the
        // last message of her conversation list below, besides the frame that was not sent.
        QVERIFY(!messagesBetween(h, zoe, bob).first().readAt);
        QCOMPARE(conversations(h, bob).first().unread, 0); // read all the same
        QVERIFY(!conversations(h, zoe).first().last.readAt);
        QCOMPARE(conversations(h, zoe).first().last.id, mine.id);
    }

    // Takes one GIF along its whole path: a file in the folder, a search result, a message that
    // names it by id, and last the download of the same bytes.
    void gifMessageCarriesTheMediaOfTheSearch()
    {
        // Declared before the harness, so it is destroyed after it: the folder is still there for
        // as long as the server runs.
        QTemporaryDir folder;
        QVERIFY(writeFile(folder.filePath("chat_qui_danse.gif"), tinyGif(120, 90)));
        ServerOptions options;
        options.gifFolder = folder.path();
        ServerHarness h(options);
        auto zoe = join(h, "Zoé");
        auto bob = join(h, "Bob");
        QVERIFY(befriend(h, zoe, bob));

        const auto page = Wire::GifPage::fromJson(h.get("gifs?q=danse&offset=0", zoe.token).json());
        QCOMPARE(page.gifs.size(), 1);
        const auto gif = page.gifs.first();
        // The title comes from the file name, without its extension and with spaces for
        // underscores. The width and height come from the file's header, which is why the test
        // writes 120 and 90 into it.
        QCOMPARE(gif.title, QStringLiteral("chat qui danse"));
        QCOMPARE(gif.width, 120.0);
        QCOMPARE(gif.height, 90.0);

        // The sender gives just the id from the search, and the server fills in the media. The two
        // comparisons that follow check it whole, in the reply and in what Bob reads later.
        const auto message = sent(h.post("messages/" + bob.id, {{"kind", "gif"}, {"gifId", gif.id}}, zoe.token));
        QCOMPARE(message.kind, QStringLiteral("gif"));
        QCOMPARE(message.media, std::optional(gif));
        QCOMPARE(messagesBetween(h, bob, zoe).first().media, std::optional(gif));
        // The URL's path opens with a slash, and the harness takes paths without one. No token is
        // passed: the file is served to a request that carries none.
        const auto bytes = h.get(gif.url.path().mid(1));
        QCOMPARE(bytes.status, 200);
        QCOMPARE(bytes.header("Content-Type"), QByteArray("image/gif"));
        QCOMPARE(bytes.body, tinyGif(120, 90));
    }

    // A block works both ways. The one who blocked and the one who was blocked get the same
    // refusals, and neither sees the conversation any more.
    void blockedPlayersCannotWriteAndTheirConversationGoes()
    {
        ServerHarness h;
        auto zoe = join(h, "Zoé");
        auto bob = join(h, "Bob");
        QVERIFY(befriend(h, zoe, bob));
        sent(h.post("messages/" + bob.id, text("Salut"), zoe.token));
        QCOMPARE(notifications(h, bob).notifications.size(), 2); // the request and the message

        QCOMPARE(h.post("blocks", {{"userId", zoe.id}}, bob.token).status, 200);
        bob.socket->frames.clear();
        // Pointers spare a copy of the players, each of which holds its own socket. The first
        // round writes from Zoé to Bob, the second from Bob to Zoé.
        for (const auto &[from, to] : {std::pair(&zoe, &bob), std::pair(&bob, &zoe)}) {
            const auto refused = h.post("messages/" + to->id, text("Tu es là ?"), from->token);
            // This is the status and code an unknown id gets, so the answer does not reveal that
            // there is a block.
            QCOMPARE(refused.status, 404);
            QCOMPARE(refused.json().value("error").toString(), QStringLiteral("playerNotFound"));
            QCOMPARE(h.get("messages/" + to->id, from->token).status, 404);
            QVERIFY(conversations(h, *from).isEmpty());
        }
        QVERIFY(bob.socket->sync());
        QCOMPARE(bob.socket->count("message"), 0);
        QCOMPARE(bob.socket->count("notification"), 0);
        // Both earlier entries came from Zoé, the friend request and the message, and both leave
        // the list and the unread count with the block.
        QVERIFY(notifications(h, bob).notifications.isEmpty());
        QCOMPARE(notifications(h, bob).unread, 0);

        // Nothing was kept to come back with an unblock.
        QCOMPARE(h.del("blocks/" + zoe.id, bob.token).status, 200);
        // The one left is the "Salut" sent before the block. It was hidden and not deleted,
        // whereas the two refused texts, one from each side, were never stored; three here would
        // mean that they had been.
        QCOMPARE(messagesBetween(h, bob, zoe).size(), 1);
    }

    // One invite call has to show up in four places: a message in the thread, a message frame for
    // each player, a notification for Bob and a push to his device. The room code must be the same
    // wherever it appears.
    void roomInvitationCreatesTheMessageTheNotificationAndThePush()
    {
        ServerHarness h;
        auto zoe = join(h, "Zoé");
        auto bob = join(h, "Bob");
        QVERIFY(befriend(h, zoe, bob));
        // The device is registered before the invitation, since a push needs a token to go to. The
        // same token is looked for in the outbox below.
        QCOMPARE(h.post("devices", {{"token", "ab12cd"}, {"sandbox", true}}, bob.token).status, 200);
        const auto code = createRoom(h, zoe);
        QVERIFY(!code.isEmpty());
        // Befriending has already sent Bob a notification. Without this clear, its frame could be
        // taken for the invitation's.
        bob.socket->frames.clear();

        QCOMPARE(h.post(QStringLiteral("rooms/%1/invite").arg(code), {{"userId", bob.id}}, zoe.token).status, 200);

        const auto message = bob.socket->waitForFrame("message");
        QVERIFY(message);
        const auto invitation = Wire::MessageEvent::fromJson(*message);
        QCOMPARE(invitation.withUserId, zoe.id);
        QCOMPARE(invitation.message.kind, QStringLiteral("invite"));
        QCOMPARE(invitation.message.roomCode, std::optional(code));
        QCOMPARE(invitation.message.gameId, std::optional(QStringLiteral("quizrush")));
        QVERIFY(!invitation.message.fromMe);
        // The inviter's copy arrives on another socket in its own time, so the check is retried
        // instead of made once.
        QTRY_VERIFY(!framesOf(zoe, "message").isEmpty());
        QVERIFY(Wire::MessageEvent::fromJson(framesOf(zoe, "message").last()).message.fromMe);
        QCOMPARE(messagesBetween(h, zoe, bob).last().kind, QStringLiteral("invite"));

        const auto frame = bob.socket->waitForFrame("notification");
        QVERIFY(frame);
        const auto event = Wire::NotificationEvent::fromJson(*frame);
        // The notification in the event is optional, so its presence is checked before the lines
        // below reach into it.
        QVERIFY(event.notification);
        QCOMPARE(event.notification->kind, QStringLiteral("invite"));
        QCOMPARE(event.notification->fromId, std::optional(zoe.id));
        QCOMPARE(event.notification->data->roomCode, std::optional(code));
        QCOMPARE(event.unread, 2); // with the friend request
        // The frame and the list have to agree on the whole notification, not just on its kind. It
        // is the first of the list because the newest comes first.
        QCOMPARE(notifications(h, bob).notifications.first(), *event.notification);

        // The pushes are read straight from the running server's context, by reference. The last
        // one is the invitation's, whatever was pushed before it.
        const auto &pushes = h.server().context().notifications.outbox().sent();
        QVERIFY(!pushes.isEmpty());
        QCOMPARE(pushes.last().token, QStringLiteral("ab12cd"));
        QCOMPARE(pushes.last().kind, QStringLiteral("invite"));
        QCOMPARE(pushes.last().roomCode, std::optional(code));

        // The invitation's room takes Bob in.
        const auto joined = h.post(QStringLiteral("rooms/%1/join").arg(*event.notification->data->roomCode), {},
                                   bob.token);
        // Two players: Zoé as host, and Bob, let into a private room by the code he found in his
        // notification.
        QCOMPARE(Wire::RoomResponse::fromJson(joined.json()).room.players.size(), 2);
    }

    // Starts from three unread entries for Bob, the friend request and two messages, and brings
    // the count down: 3, then 2 after one is read, then 0 after the rest. Zoé's own list is there
    // to show that Bob's calls leave it alone.
    void notificationsReadOneReadAllAndClear()
    {
        ServerHarness h;
        auto zoe = join(h, "Zoé");
        auto bob = join(h, "Bob");
        QVERIFY(befriend(h, zoe, bob));
        sent(h.post("messages/" + bob.id, text("Un"), zoe.token));
        sent(h.post("messages/" + bob.id, text("Deux"), zoe.token));

        auto list = notifications(h, bob);
        QCOMPARE(list.unread, 3);
        QCOMPARE(list.notifications.size(), 3);
        QCOMPARE(list.notifications.at(0).body, QStringLiteral("Deux")); // newest first
        QCOMPARE(list.notifications.at(0).kind, QStringLiteral("message"));
        QCOMPARE(list.notifications.at(2).kind, QStringLiteral("friend_request"));
        // Only its owner hears of a notification: Zoé's one is the acceptance.
        QCOMPARE(framesOf(zoe, "notification").size(), 1);
        QCOMPARE(Wire::NotificationEvent::fromJson(framesOf(zoe, "notification").first()).notification->fromId,
                 std::optional(bob.id));

        // An id marks that one entry. It keeps its place in the list, which is why index 1 is
        // looked at again below.
        QCOMPARE(h.post("notifications/read", {{"id", list.notifications.at(1).id}}, bob.token).status, 200);
        list = notifications(h, bob);
        QCOMPARE(list.unread, 2);
        QVERIFY(list.notifications.at(1).read);
        // Someone else's id changes nothing.
        QCOMPARE(h.post("notifications/read", {{"id", list.notifications.at(0).id}}, zoe.token).status, 200);
        // Zoé's call is answered with 200 and yet has no effect, so the status alone proves
        // nothing: Bob's count has to be read again.
        QCOMPARE(notifications(h, bob).unread, 2);

        // A body without an id marks the caller's whole list as read. The key sent here is unknown
        // to the route and is passed over.
        QCOMPARE(h.post("notifications/read", {{"ignored", true}}, bob.token).status, 200);
        list = notifications(h, bob);
        QCOMPARE(list.unread, 0);
        QVERIFY(std::all_of(list.notifications.cbegin(), list.notifications.cend(),
                            [](const Wire::NotificationDTO &n) { return n.read; }));

        QCOMPARE(h.del("notifications", bob.token).status, 200);
        QVERIFY(notifications(h, bob).notifications.isEmpty());
        // Bob's clearing empties his own list; Zoé still has the acceptance of her request.
        QCOMPARE(notifications(h, zoe).notifications.size(), 1);
    }

    // Switching off message notifications silences the notification and the push, but not the
    // message, which still reaches Bob's socket.
    void aKindSwitchedOffIsNeitherStoredNorPushed()
    {
        ServerHarness h;
        auto zoe = join(h, "Zoé");
        auto bob = join(h, "Bob");
        QVERIFY(befriend(h, zoe, bob));
        QCOMPARE(h.post("devices", {{"token", "ef34"}, {"sandbox", true}}, bob.token).status, 200);
        QCOMPARE(h.patch("me/settings", settingsBody(true, false), bob.token).status, 200);
        // The size is kept as a number, taken before the send, so that it can be compared with the
        // outbox afterwards.
        const auto pushesBefore = h.server().context().notifications.outbox().sent().size();
        bob.socket->frames.clear();

        sent(h.post("messages/" + bob.id, text("Silence"), zoe.token));
        // Waiting for the message first shows that the send reached Bob. The zero count after the
        // sync is then a real absence, not a look taken too soon.
        QVERIFY(bob.socket->waitForFrame("message"));
        QVERIFY(bob.socket->sync());
        QCOMPARE(bob.socket->count("notification"), 0);
        QCOMPARE(notifications(h, bob).notifications.size(), 1); // the friend request only
        QCOMPARE(h.server().context().notifications.outbox().sent().size(), pushesBefore);
    }

    // With default options there is no GIF folder, and a search answers 503 with a code of its
    // own, so the app can tell this from a search without results. An account is enough here; no
    // friend or socket is needed.
    void gifSearchIsOffWithoutAFolder()
    {
        ServerHarness h;
        const auto token = h.signUp("Zoé", "zoe@example.com");
        const auto reply = h.get("gifs?q=&offset=0", token);
        QCOMPARE(reply.status, 503);
        QCOMPARE(reply.json().value("error").toString(), QStringLiteral("gifsOff"));
        // The wording is free to change; the test asks only that there be something to show the
        // user.
        QVERIFY(!reply.json().value("message").toString().isEmpty());
    }

    // Fills a folder with 24 GIFs that should be listed and four entries that should not, then
    // checks the paging, the matching, the stored state and the file addresses against it.
    void gifSearchListsOnlyTheFolderAndPages()
    {
        QTemporaryDir root;
        QVERIFY(QDir(root.path()).mkpath("gifs/sous-dossier"));
        const QString folder = root.filePath("gifs");
        // Names are padded to two digits, chat_00 to chat_22. Twenty-three files are enough to
        // fill a page of 20 and leave 3 for a second one.
        for (int i = 0; i < 23; ++i)
            QVERIFY(writeFile(QStringLiteral("%1/chat_%2.gif").arg(folder).arg(i, 2, 10, QLatin1Char('0')), tinyGif()));
        QVERIFY(writeFile(folder + "/Éléphant-ému.gif", tinyGif(64, 48)));
        // Each entry from here to the link is left out for a reason of its own: content that is no
        // GIF, an extension that is not .gif, a place in a subfolder, and a link that leads out of
        // the folder. The last two have "chat" in their names, so listing either would also upset
        // the counts of the chat search.
        QVERIFY(writeFile(folder + "/faux.gif", "ceci n'est pas un GIF"));
        QVERIFY(writeFile(folder + "/notes.txt", tinyGif()));
        QVERIFY(writeFile(folder + "/sous-dossier/chat_caché.gif", tinyGif()));
        QVERIFY(writeFile(root.filePath("dehors.gif"), tinyGif()));
        QVERIFY(QFile::link(root.filePath("dehors.gif"), folder + "/chat_lien.gif"));
        ServerOptions options;
        options.gifFolder = folder;
        ServerHarness h(options);
        const auto token = h.signUp("Zoé", "zoe@example.com");

        const auto first = Wire::GifPage::fromJson(h.get("gifs?q=chat&offset=0", token).json());
        QCOMPARE(first.gifs.size(), 20);
        // next is the offset to ask for in the following request, and is missing on the last page.
        QCOMPARE(first.next, std::optional(20));
        const auto second = Wire::GifPage::fromJson(h.get("gifs?q=chat&offset=20", token).json());
        QCOMPARE(second.gifs.size(), 3);
        QCOMPARE(second.next, std::nullopt);
        // Sizes of 20 and 3 could hide a GIF shown twice and another skipped. Twenty-three
        // different titles rule that out.
        QSet<QString> titles;
        for (const auto &gif : first.gifs + second.gifs)
            titles.insert(gif.title);
        QCOMPARE(titles.size(), 23);
        QVERIFY(titles.contains("chat 00") && titles.contains("chat 22"));

        // Accents and case aside; an empty query lists everything.
        const auto elephant = Wire::GifPage::fromJson(h.get("gifs?q=ELEPHANT%20EMU&offset=0", token).json());
        QCOMPARE(elephant.gifs.size(), 1);
        // The hyphen has become a space while the accents and capital stay: the folding is for
        // matching, not for what is shown.
        QCOMPARE(elephant.gifs.first().title, QStringLiteral("Éléphant ému"));
        // The address is absolute and points at this very server, port included, so the app can
        // load it as it stands.
        QCOMPARE(elephant.gifs.first().url.host(), QStringLiteral("127.0.0.1"));
        QCOMPARE(elephant.gifs.first().url.port(), int(h.server().port()));
        QCOMPARE(h.get(elephant.gifs.first().url.path().mid(1)).body, tinyGif(64, 48));
        const auto everything = Wire::GifPage::fromJson(h.get("gifs?q=&offset=20", token).json());
        // The 23 chats and the elephant make 24, less the 20 skipped by the offset. A fifth would
        // be one of the entries meant to be left out.
        QCOMPARE(everything.gifs.size(), 4);

        // A page shown again stores nothing new: what is kept from other reads still holds.
        auto &db = h.server().context().db;
        // A running count of changes in the database. The same search has been made above, so its
        // repeat must leave the count where it is.
        const auto changes = db.changesRun();
        QCOMPARE(h.get("gifs?q=chat&offset=0", token).status, 200);
        QCOMPARE(db.changesRun(), changes);

        // An offset has to be a number and not negative; anything else is a bad request, not a
        // silent return to the first page.
        QCOMPARE(h.get("gifs?q=&offset=-1", token).status, 400);
        QCOMPARE(h.get("gifs?q=&offset=deux", token).status, 400);
        // The slash is encoded so that the name travels as a single path segment. The file does
        // exist one level up, so a 404 here is not for want of a file.
        QCOMPARE(h.get("gifs/files/..%2Fdehors.gif").status, 404);
        // This file is in the folder and was listed, yet its own name does not fetch it: the
        // address to use is the one the search gave.
        QCOMPARE(h.get("gifs/files/chat_00.gif").status, 404);
    }

    // The bound counts what the user sees: a thousand emoji with skin tones
    // pass, though each takes four code units.
    void textIsBoundedInCharacters()
    {
        ServerHarness h;
        auto zoe = join(h, "Zoé");
        auto bob = join(h, "Bob");
        QVERIFY(befriend(h, zoe, bob));
        // Thumb and skin tone are each a surrogate pair, hence four UTF-16 units for one visible
        // character. This text sits exactly on the bound, and the next check adds a single letter
        // to go one past it.
        const auto emoji = QStringLiteral("👍🏽").repeated(velmorra::server::Messenger::MaxTextCharacters);
        QCOMPARE(sent(h.post("messages/" + bob.id, text(emoji), zoe.token)).text, emoji);
        QCOMPARE(h.post("messages/" + bob.id, text(emoji + "a"), zoe.token).status, 400);
    }

    // A text whose every character draws nothing is empty, for the server as
    // for the app's send button; one character that draws is enough.
    void textsThatDrawNothing_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("drawsNothing");
        QTest::newRow("nothing") << "" << true;
        QTest::newRow("spaces and line breaks") << " \t\n\u00A0\u3000\u2028\u0085" << true;
        // Braille patterns are symbols to Unicode, and this is the one with no dots. Its neighbour
        // U+2801, further down, has one dot and must count as drawn, so the whole block cannot be
        // treated alike.
        QTest::newRow("braille blank") << "\u2800" << true;
        QTest::newRow("lone combining accent") << "\u0301" << true;
        // A symbol that draws nothing, outside the 16-bit range: the text has to be read by code
        // points, not by QChar. U+1D158 below, its neighbour, does draw.
        QTest::newRow("null notehead") << "\U0001D159" << true;
        // Covers the three kinds of combining mark: nonspacing, enclosing and spacing. Without a
        // base to sit on, none of them counts as drawn.
        QTest::newRow("marks on no base") << "\u0301\u0327\u20DD\u093E" << true;
        QTest::newRow("accent on a braille blank") << "\u2800\u0301\u2800" << true;
        QTest::newRow("Hangul fillers") << "\u3164\u115F\u1160\uFFA0" << true;
        QTest::newRow("joiners, selectors, tags") << "\u200B\u200D\u2060\uFE0F\U000E0041\u034F" << true;
        QTest::newRow("direction and format") << "\u202E\u061C\u00AD\u180E\U0001D173\U00013430" << true;
        QTest::newRow("byte order mark") << QString(QChar(0xFEFF)) << true;
        QTest::newRow("letter") << "a" << false;
        // The same accent as in the lone row counts for nothing by itself; here it is the letter
        // under it that makes the text visible.
        QTest::newRow("accent on a letter") << "e\u0301" << false;
        QTest::newRow("letter among blanks") << "\u2800\u200Ba\u3164" << false;
        QTest::newRow("braille dot") << "\u2801" << false;
        QTest::newRow("black notehead") << "\U0001D158" << false;
        // A format character, like several in the rows above, but one with a visible shape. The
        // Unicode category alone therefore cannot decide.
        QTest::newRow("Arabic number sign") << "\u0600" << false;
        QTest::newRow("emoji") << "👍" << false;
        QTest::newRow("full stop") << "." << false;
    }
    void textsThatDrawNothing()
    {
        // This local variable hides the helper function text() for the rest of the slot. The check
        // calls the shared function directly, with no server involved.
        QFETCH(QString, text);
        QFETCH(bool, drawsNothing);
        QCOMPARE(velmorra::MessageText::drawsNothing(text), drawsNothing);
    }

    // Reading a conversation costs the same few statements however long it
    // is, each message with its own reactions.
    void aThreadCostsTheSameWhateverItsLength()
    {
        ServerHarness h;
        auto zoe = join(h, "Zoé");
        auto bob = join(h, "Bob");
        QVERIFY(befriend(h, zoe, bob));
        // Each call starts again from 0, so even positions get a heart and odd ones a laugh. The
        // final check goes by position in the whole thread, which works because the first call
        // writes an even number of messages: the third message overall is again number 0.
        const auto write = [&](int count) {
            for (int i = 0; i < count; ++i) {
                const auto message = sent(h.post("messages/" + bob.id, text(QString::number(i)), zoe.token));
                const auto emoji = i % 2 ? QStringLiteral("😂") : QStringLiteral("❤️");
                QCOMPARE(h.post(QStringLiteral("messages/%1/reaction").arg(message.id), {{"emoji", emoji}}, bob.token)
                             .status,
                         200);
            }
        };
        auto &db = h.server().context().db;
        // The counter runs on for the life of the database, so the cost of a read is the
        // difference before and after it. A failed read gives -1, which is no possible cost.
        const auto statementsOfARead = [&] {
            const auto before = db.statementsRun();
            const auto status = h.get("messages/" + zoe.id, bob.token).status;
            return status == 200 ? db.statementsRun() - before : -1;
        };
        write(2);
        const auto few = statementsOfARead();
        // Brings the thread from 2 messages to 12. One query per message would add ten statements
        // to the next read. Twelve sends also stay below the limit of 30 that the rate test relies
        // on.
        write(10);
        QCOMPARE(statementsOfARead(), few);
        const auto thread = messagesBetween(h, bob, zoe);
        QCOMPARE(thread.size(), 12);
        // The flag is true throughout because Bob, who reads the thread here, is the one who
        // reacted.
        for (qsizetype i = 0; i < thread.size(); ++i)
            QCOMPARE(thread.at(i).reactions,
                     (QList<velmorra::ChatReaction>{{i % 2 ? QStringLiteral("😂") : QStringLiteral("❤️"), true}}));
    }

    // The clock stands still during the loop, so the thirty sends fall at the same instant and
    // fill Zoé's allowance; the thirty-first is refused.
    void messagesAreRateLimited()
    {
        ServerHarness h;
        auto zoe = join(h, "Zoé");
        auto bob = join(h, "Bob");
        QVERIFY(befriend(h, zoe, bob));
        for (int i = 0; i < 30; ++i)
            QCOMPARE(h.post("messages/" + bob.id, text(QString::number(i)), zoe.token).status, 200);
        const auto refused = h.post("messages/" + bob.id, text("encore"), zoe.token);
        QCOMPARE(refused.status, 429);
        QCOMPARE(refused.json().value("error").toString(), QStringLiteral("tooManyMessages"));
        // Still 30: the refused message was not stored.
        QCOMPARE(messagesBetween(h, bob, zoe).size(), 30);
        // The allowance belongs to the sender, not to the conversation: Bob can still answer in
        // the same thread.
        QCOMPARE(h.post("messages/" + zoe.id, text("moi je peux"), bob.token).status, 200);

        // After a full minute the sends made above no longer weigh on Zoé.
        h.clock().advance(60 * 1000);
        QCOMPARE(h.post("messages/" + bob.id, text("encore"), zoe.token).status, 200);
    }

    // Every reaction the app offers is one emoji to the server, kept in a
    // form the app knows as the one it picked.
    void theAppsReactionsAreTaken()
    {
        ServerHarness h;
        auto zoe = join(h, "Zoé");
        auto bob = join(h, "Bob");
        QVERIFY(befriend(h, zoe, bob));
        const auto message = sent(h.post("messages/" + bob.id, text("Salut"), zoe.token));
        // The emoji come from the app's own lists, so one added there is tried here without a
        // change to the test.
        const velmorra::MessagesFacts facts;
        const auto offered = facts.quickReactions() + facts.moreReactions();
        QVERIFY(!offered.isEmpty());
        const auto path = QStringLiteral("messages/%1/reaction").arg(message.id);
        // Bob reacts to the same message each time, so each emoji replaces the one before and a
        // single reaction is expected. Two equal neighbours in the lists would break this, since
        // the second would take the first one off.
        for (const auto &emoji : offered) {
            QVERIFY2(h.post(path, {{"emoji", emoji}}, bob.token).status == 200, qPrintable(emoji));
            // The list is missing when there is no reaction. value_or turns that into an empty
            // list, so the size check fails with the emoji's name instead of dereferencing
            // nothing.
            const auto kept = messagesBetween(h, zoe, bob).first().reactions.value_or(QList<velmorra::ChatReaction>());
            QVERIFY2(kept.size() == 1 && facts.sameEmoji(emoji, kept.first().emoji), qPrintable(emoji));
        }
    }

    // A reaction is kept in the fully qualified form of its emoji, however
    // many of its selectors it was sent with, and is one reaction in any form.
    void reactionsAreKeptFullyQualified_data()
    {
        QTest::addColumn<QString>("emoji");
        QTest::addColumn<QString>("kept");
        // The heart is drawn as text by default, so its full form needs the selector U+FE0F. The
        // star below is an emoji by default, so there the selector is dropped.
        QTest::newRow("heart without its selector") << "\u2764" << "\u2764\uFE0F";
        QTest::newRow("heart") << "\u2764\uFE0F" << "\u2764\uFE0F";
        QTest::newRow("emoji by default") << "👍" << "👍";
        QTest::newRow("skin tone") << "👍🏽" << "👍🏽";
        QTest::newRow("flag") << "🇫🇷" << "🇫🇷";
        QTest::newRow("star with a selector") << "\u2B50\uFE0F" << "\u2B50";
        // The selector belongs between the digit and the enclosing keycap, so it has to be
        // inserted, not appended. In the joined rows each part gets its own, the flag before the
        // joiner and the speech bubble after it.
        QTest::newRow("keycap without its selector") << "1\u20E3" << "1\uFE0F\u20E3";
        QTest::newRow("joined, without selectors") << "🏳\u200D🌈" << "🏳\uFE0F\u200D🌈";
        QTest::newRow("joined, minimally qualified")
            << "👁\uFE0F\u200D🗨" << "👁\uFE0F\u200D🗨\uFE0F";
        QTest::newRow("family") << "👨\u200D👩\u200D👧" << "👨\u200D👩\u200D👧";
    }
    void reactionsAreKeptFullyQualified()
    {
        QFETCH(QString, emoji);
        QFETCH(QString, kept);
        ServerHarness h;
        auto zoe = join(h, "Zoé");
        auto bob = join(h, "Bob");
        QVERIFY(befriend(h, zoe, bob));
        const auto message = sent(h.post("messages/" + bob.id, text("Salut"), zoe.token));
        const auto path = QStringLiteral("messages/%1/reaction").arg(message.id);

        QCOMPARE(h.post(path, {{"emoji", emoji}}, bob.token).status, 200);
        QCOMPARE(*messagesBetween(h, zoe, bob).first().reactions, (QList<velmorra::ChatReaction>{{kept, false}}));
        // Sending the kept form takes off the reaction that was sent in the other form, which
        // proves that the server holds both to be the same one. Had it compared the raw text, this
        // would have replaced the reaction and left one in place.
        QCOMPARE(h.post(path, {{"emoji", kept}}, bob.token).status, 200);
        QVERIFY(!messagesBetween(h, zoe, bob).first().reactions);
    }

    // Each row is one request and the refusal it must meet. The names in braces stand for ids that
    // exist only once refusals() has built its players and rooms, and the caller is one of the
    // keys zoe, bob or ana used there.
    void refusals_data()
    {
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QJsonObject>("body");
        QTest::addColumn<QString>("caller");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("code");

        // {zoe}, {bob}, {ana}: players; Zoé and Bob are friends, Ana a stranger.
        // {message}: Zoé's message to Bob. {zoeRoom}, {anaRoom}: their rooms.
        const QString longText(velmorra::server::Messenger::MaxTextCharacters + 1, u'a');
        QTest::newRow("to a stranger") << QByteArray("POST") << "messages/{ana}" << text("Salut") << "zoe" << 403
                                       << "notFriends";
        QTest::newRow("to oneself") << QByteArray("POST") << "messages/{zoe}" << text("Salut") << "zoe" << 400
                                    << "notYourself";
        QTest::newRow("to nobody") << QByteArray("POST") << "messages/999999" << text("Salut") << "zoe" << 404
                                   << "playerNotFound";
        // An id that cannot be read is a bad request, while 999999 in the row above is well formed
        // and simply matches nobody, hence 404.
        QTest::newRow("not an id") << QByteArray("POST") << "messages/abc" << text("Salut") << "zoe" << 400
                                   << "badRequest";
        QTest::newRow("blank text") << QByteArray("POST") << "messages/{bob}" << text(" \n ") << "zoe" << 400
                                    << "emptyMessage";
        QTest::newRow("zero-width space alone") << QByteArray("POST") << "messages/{bob}" << text("\u200B") << "zoe"
                                                << 400 << "emptyMessage";
        // Not from a literal: QString::fromUtf8 drops a byte order mark that opens its input.
        QTest::newRow("byte order mark alone") << QByteArray("POST") << "messages/{bob}" << text(QString(QChar(0xFEFF)))
                                               << "zoe" << 400 << "emptyMessage";
        QTest::newRow("joiners, marks and spaces") << QByteArray("POST") << "messages/{bob}"
                                                   << text("\u2060 \u200D\u200E\u3000\u00AD\u3164") << "zoe"
                                                   << 400 << "emptyMessage";
        QTest::newRow("braille blank alone") << QByteArray("POST") << "messages/{bob}" << text("\u2800") << "zoe"
                                             << 400 << "emptyMessage";
        QTest::newRow("lone combining accent") << QByteArray("POST") << "messages/{bob}" << text("\u0301") << "zoe"
                                               << 400 << "emptyMessage";
        QTest::newRow("null notehead alone") << QByteArray("POST") << "messages/{bob}" << text("\U0001D159")
                                             << "zoe" << 400 << "emptyMessage";
        QTest::newRow("text too long") << QByteArray("POST") << "messages/{bob}" << text(longText) << "zoe" << 400
                                       << "messageTooLong";
        QTest::newRow("unknown kind") << QByteArray("POST") << "messages/{bob}"
                                      << QJsonObject{{"kind", "video"}, {"text", "x"}} << "zoe" << 400
                                      << "badRequest";
        QTest::newRow("GIF never handed out") << QByteArray("POST") << "messages/{bob}"
                                              << QJsonObject{{"kind", "gif"}, {"gifId", "0123456789abcdef"}} << "zoe"
                                              << 404 << "gifNotFound";
        // Ana exists but is not part of this conversation. She gets the same answer as for a
        // message that does not exist, so she cannot learn that this one does.
        QTest::newRow("reaction on another conversation")
            << QByteArray("POST") << "messages/{message}/reaction" << QJsonObject{{"emoji", "❤️"}} << "ana" << 404
            << "messageNotFound";
        QTest::newRow("reaction of two characters")
            << QByteArray("POST") << "messages/{message}/reaction" << QJsonObject{{"emoji", "ok"}} << "bob" << 400
            << "badReaction";
        // A letter with its accents is one character to the reader, so a rule that merely counts
        // characters would let this through.
        QTest::newRow("reaction of a letter under 30 accents")
            << QByteArray("POST") << "messages/{message}/reaction"
            << QJsonObject{{"emoji", QStringLiteral("a") + QString(30, QChar(0x0301))}} << "bob" << 400
            << "badReaction";
        // Unicode gives digits the emoji property, because they serve as the base of keycaps. A
        // bare 7 must be refused all the same.
        QTest::newRow("reaction of a digit")
            << QByteArray("POST") << "messages/{message}/reaction" << QJsonObject{{"emoji", "7"}} << "bob" << 400
            << "badReaction";
        // Repeated selectors are invisible and do not make a second character. Dropping them
        // without limit would accept this; the server refuses it instead.
        QTest::newRow("reaction with ten selectors")
            << QByteArray("POST") << "messages/{message}/reaction"
            << QJsonObject{{"emoji", QStringLiteral("👍") + QString(10, QChar(0xFE0F))}} << "bob" << 400
            << "badReaction";
        QTest::newRow("reaction with a selector inside a joined sequence")
            << QByteArray("POST") << "messages/{message}/reaction"
            << QJsonObject{{"emoji", QStringLiteral("👨\u200D\uFE0F👩\u200D👧")}} << "bob" << 400 << "badReaction";
        QTest::newRow("reaction with a selector after a skin tone")
            << QByteArray("POST") << "messages/{message}/reaction"
            << QJsonObject{{"emoji", QStringLiteral("👍🏽\uFE0F")}} << "bob" << 400 << "badReaction";
        QTest::newRow("reaction on no message")
            << QByteArray("POST") << "messages/999999/reaction" << QJsonObject{{"emoji", "❤️"}} << "bob" << 404
            << "messageNotFound";
        // Bob is Zoé's friend, so the room is the one thing wrong here. In the next row it is the
        // other way round: the room is Zoé's and the friendship is missing.
        QTest::newRow("invite into another's room") << QByteArray("POST") << "rooms/{anaRoom}/invite"
                                                    << QJsonObject{{"userId", "{bob}"}} << "zoe" << 403 << "notInRoom";
        QTest::newRow("invite a stranger") << QByteArray("POST") << "rooms/{zoeRoom}/invite"
                                           << QJsonObject{{"userId", "{ana}"}} << "zoe" << 403 << "notFriends";
        QTest::newRow("invite oneself") << QByteArray("POST") << "rooms/{zoeRoom}/invite"
                                        << QJsonObject{{"userId", "{zoe}"}} << "zoe" << 400 << "notYourself";
    }

    // Each refusal stores nothing and tells nobody.
    void refusals()
    {
        QFETCH(QByteArray, method);
        QFETCH(QString, path);
        QFETCH(QJsonObject, body);
        QFETCH(QString, caller);
        QFETCH(int, status);
        QFETCH(QString, code);

        ServerHarness h;
        auto zoe = join(h, "Zoé");
        auto bob = join(h, "Bob");
        auto ana = join(h, "Ana");
        QVERIFY(befriend(h, zoe, bob));
        const auto message = sent(h.post("messages/" + bob.id, text("Salut"), zoe.token));
        // Building this table also creates the two rooms. It has to come before the frames are
        // cleared and the request is sent, so that nothing done here counts against the refusal.
        const QHash<QString, QString> values{{"{zoe}", zoe.id},
                                             {"{bob}", bob.id},
                                             {"{ana}", ana.id},
                                             {"{message}", message.id},
                                             {"{zoeRoom}", createRoom(h, zoe)},
                                             {"{anaRoom}", createRoom(h, ana)}};
        for (auto it = values.cbegin(); it != values.cend(); ++it) {
            // A path may hold a name among other text, so it is replaced in place. In the body,
            // userId is replaced when the whole value is a name; the other fields are left as the
            // row gave them.
            path.replace(it.key(), it.value());
            if (body.value("userId").toString() == it.key())
                body.insert("userId", it.value());
        }
        const QHash<QString, const Player *> players{{"zoe", &zoe}, {"bob", &bob}, {"ana", &ana}};
        // Taken after the set-up, so the friend request and the first message are in it. The
        // refusal must leave this number unchanged.
        const auto bobNotifications = notifications(h, bob).notifications.size();
        for (const auto *p : players)
            p->socket->frames.clear();

        // The caller must be a key of the table above: value() gives a null pointer for any other
        // name, and it is dereferenced at once.
        const auto reply = h.send({method, path, body, {}, players.value(caller)->token, {}});
        QCOMPARE(reply.status, status);
        QCOMPARE(reply.json().value("error").toString(), code);
        QVERIFY(!reply.json().value("message").toString().isEmpty());

        // The thread must still be the set-up message alone, without a reaction. This covers the
        // refused sends as well as the refused reactions.
        QCOMPARE(messagesBetween(h, zoe, bob).size(), 1);
        QVERIFY(!messagesBetween(h, zoe, bob).first().reactions);
        QVERIFY(conversations(h, ana).isEmpty());
        QCOMPARE(notifications(h, bob).notifications.size(), bobNotifications);
        QVERIFY(notifications(h, ana).notifications.isEmpty());
        for (const auto *p : players) {
            QVERIFY(p->socket->sync());
            // The three counts are added so that one comparison covers them. It is made for the
            // caller too, who must not be sent a frame for something that was refused.
            QCOMPARE(p->socket->count("message") + p->socket->count("reaction") + p->socket->count("notification"),
                     0);
        }
    }
};

// The class is defined in this source file, so this function is how a test runner elsewhere gets
// an instance. The object has no parent, and it is for the caller to delete it.
QObject *makeMessageTests()
{
    return new MessageTests;
}

#include "tst_messages.moc"

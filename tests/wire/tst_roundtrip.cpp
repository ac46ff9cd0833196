/*
 * Sends each wire record through JSON and back and checks that it comes out equal. Small builder
 * functions make sample records, roundTrip() wraps each in a check, and a data table runs those
 * checks, mostly with optional fields both set and unset. Encoding goes through real bytes, so
 * escaping, number formats and dates are tested along with the field names. Equality alone cannot
 * show which keys were written, so three further tests look at the JSON itself.
 */
#include "core/JsonReader.h"
#include "wire/Account.h"
#include "wire/GifPage.h"
#include "wire/Wire.h"

#include <QJsonDocument>
#include <QTest>

#include <functional>

using namespace velmorra;
using namespace velmorra::Wire;

namespace {

// In UTC and with 250 ms, so a format that drops the milliseconds or shifts the time zone makes
// the comparison fail.
const QDateTime when = QDateTime(QDate(2026, 3, 1), QTime(10, 30, 15, 250), Qt::UTC);

// What travels: the encoder's bytes, read back by the strict reader.
template<typename Record>
Record throughTheWire(const Record &record)
{
    // Serialising to bytes matters: handing the JSON object straight to fromJson() would skip text
    // escaping and number parsing.
    const auto bytes = QJsonDocument(record.toJson()).toJson(QJsonDocument::Compact);
    const auto value = parseJson(bytes);
    // Bytes the strict reader refuses are thrown with their content, so they are not mistaken for
    // a record that came back different.
    if (!value)
        throw DecodeError(QStringLiteral("unreadable: ") + QString::fromUtf8(bytes));
    return Record::fromJson(*value);
}

// A check of one record: true when it comes back equal.
using Check = std::function<bool()>;

template<typename Record>
Check roundTrip(Record record)
{
    // The record is captured by value, as the check runs after the function that built the table
    // has returned. The comparison is the record's own ==, so a new field is tested only if that
    // operator compares it.
    return [record] { return throughTheWire(record) == record; };
}

Status playing() { return {QStringLiteral("playing"), QStringLiteral("unorush"), std::nullopt}; }
// The counterpart of playing(): here the game is unset and the date is set, so the two cover both
// states of each optional field.
Status away() { return {QStringLiteral("offline"), std::nullopt, when}; }

Message textMessage()
{
    Message m;
    m.id = QStringLiteral("m1");
    m.fromMe = true;
    m.kind = QStringLiteral("text");
    // Accents, quotation marks, a character outside the 16-bit range and a line break, so both
    // UTF-8 and JSON escaping are exercised.
    m.text = QStringLiteral("Salut « toi » 😂\n");
    m.date = when;
    return m;
}

Message gifMessage()
{
    Message m = textMessage();
    m.kind = QStringLiteral("gif");
    m.text.clear();
    // The %20 has to stay encoded on the way, since a decoded space would give another address.
    // The height of 240.5 shows that sizes may be fractional.
    m.media = GifMedia{QStringLiteral("g1"), QUrl(QStringLiteral("http://127.0.0.1:8080/gifs/a%20b.gif")),
                       QUrl(QStringLiteral("http://127.0.0.1:8080/gifs/a.png")), 320, 240.5, QStringLiteral("Chat")};
    // One minute after the sending date, so swapping the two dates would show.
    m.readAt = when.addSecs(60);
    m.reactions = QList<ChatReaction>{{QStringLiteral("👍"), false}, {QStringLiteral("😂"), true}};
    return m;
}

Message inviteMessage()
{
    Message m = textMessage();
    m.kind = QStringLiteral("invite");
    m.gameId = QStringLiteral("quizrush");
    // The code is text: read as a number, 0042 would come back as 42.
    m.roomCode = QStringLiteral("0042");
    return m;
}

Settings fullSettings()
{
    // All six settings are given here; closedRoom() gives the first two and leaves the other four
    // unset.
    return {8, 20, QStringLiteral("cinema"), QStringLiteral("hard"), QStringList{QStringLiteral("stack")},
            QStringLiteral("classic")};
}

Room room()
{
    Room r;
    r.code = QStringLiteral("4821");
    r.gameId = QStringLiteral("unorush");
    r.hostId = QStringLiteral("7");
    r.hostName = QStringLiteral("Zoé");
    r.isPublic = true;
    r.maxPlayers = 4;
    r.settings = fullSettings();
    r.state = QStringLiteral("lobby");
    r.players = {{QStringLiteral("7"), QStringLiteral("Zoé"), true, true, false},
                 {QStringLiteral("bot-1"), QStringLiteral("Robo"), false, true, true}};
    return r;
}

Room closedRoom()
{
    // Starts from the open room, so the closing flag, the reason and the sparse settings are the
    // differences.
    Room r = room();
    r.closed = true;
    r.reason = QStringLiteral("L'hôte a quitté le salon.");
    r.settings = Settings{3, 15, std::nullopt, std::nullopt, std::nullopt, std::nullopt};
    return r;
}

NotificationDTO notification()
{
    NotificationDTO n;
    n.id = QStringLiteral("n1");
    n.kind = QStringLiteral("invite");
    n.fromId = QStringLiteral("7");
    n.title = QStringLiteral("Zoé");
    n.body = QStringLiteral("t'invite à jouer");
    // The extra data names the room and the game of the invite; the table also has a notification
    // without it.
    n.data = NotificationDTO::Extra{QStringLiteral("4821"), QStringLiteral("unorush")};
    n.date = when;
    return n;
}

MatchEvent start()
{
    MatchEvent e;
    e.kind = QStringLiteral("start");
    e.online = false;
    e.matchId = QStringLiteral("match-1");
    e.gameId = QStringLiteral("unorush");
    e.mode = QStringLiteral("room");
    e.settings = fullSettings();
    e.players = QList<MatchEvent::Player>{{QStringLiteral("7"), QStringLiteral("Zoé"), false},
                                          {QStringLiteral("bot-1"), QStringLiteral("Robo"), true}};
    return e;
}

PlayerProgress progress()
{
    PlayerProgress p;
    p.played = 12;
    p.wins = 5;
    p.streak = 2;
    p.bestStreak = 4;
    p.xp = 1330;
    p.weeklyPoints = 90;
    // The id is random, so two calls of progress() give records that are not equal. roundTrip() is
    // unaffected, because it compares one captured record with its own copy.
    p.history = {MatchRecord{QUuid::createUuid(), QStringLiteral("quizrush"), when, 1, 4, 2300, 120}};
    p.recentGames = {QStringLiteral("quizrush"), QStringLiteral("unorush")};
    p.bestScores = {{QStringLiteral("quizrush"), 2300}};
    // A day kept as text, without a time, so no time zone can move it to the day before or after.
    p.dailyDoneOn = QStringLiteral("2026-03-01");
    p.stakeWaitlist = true;
    return p;
}

Account account()
{
    Account a;
    a.id = QStringLiteral("7");
    // An accent, a dot, a digit and an underscore in one name.
    a.pseudo = QStringLiteral("Zoé.B_2");
    a.email = QStringLiteral("zoe@example.com");
    a.birthDate = QStringLiteral("2000-05-17");
    a.firstName = QStringLiteral("Zoé");
    a.city = QStringLiteral("Lyon");
    return a;
}

} // namespace

class RoundTripTests : public QObject {
    Q_OBJECT
private slots:
    // Every record the server writes comes back equal through the app's
    // strict decoder, with its optional keys both set and left out.
    void recordsComeBackEqual_data()
    {
        QTest::addColumn<Check>("check");
        QTest::newRow("account") << roundTrip(account());
        // Only the first two fields are given; the others keep their defaults and have to survive
        // the trip as such.
        QTest::newRow("account, bare") << roundTrip(Account{QString(), QStringLiteral("Zo")});
        QTest::newRow("progress") << roundTrip(ProgressResponse{progress()});
        // A default record, to show that empty lists and zero counts come back as they were.
        QTest::newRow("progress, new player") << roundTrip(ProgressResponse{PlayerProgress()});
        // The body inside its response envelope; the next row sends a default body without the
        // envelope.
        QTest::newRow("privacy") << roundTrip(PrivacyResponse{PrivacyBody{true, false, true, false, true, false, false}});
        QTest::newRow("privacy, no receipts key") << roundTrip(PrivacyBody{});
        QTest::newRow("status playing") << roundTrip(playing());
        QTest::newRow("status seen") << roundTrip(away());
        QTest::newRow("friend") << roundTrip(FriendDTO{QStringLiteral("7"), QStringLiteral("Zoé"), away(), 3, 120});
        // Two separate lists, one person with a date and one without, so mixing up the lists or
        // dropping the date makes the records differ.
        QTest::newRow("requests") << roundTrip(RequestsDTO{
            {PersonDTO{QStringLiteral("7"), QStringLiteral("Zoé"), 2, when}},
            {PersonDTO{QStringLiteral("8"), QStringLiteral("Noé"), 0, std::nullopt}}});
        QTest::newRow("search") << roundTrip(Search{{{QStringLiteral("7"), QStringLiteral("Zoé"), 1, false, true}}});
        QTest::newRow("profile") << roundTrip(Profile{QStringLiteral("7"), QStringLiteral("Zoé"), 3, 40, 12,
                                                      QStringLiteral("unorush"), true, playing(), 2});
        QTest::newRow("profile, bare") << roundTrip(Profile{QStringLiteral("7"), QStringLiteral("Zoé")});
        QTest::newRow("ranking") << roundTrip(Ranking{{{QStringLiteral("7"), QStringLiteral("Zoé"), 90, true}}, 1});
        QTest::newRow("feed reaction") << roundTrip(Reaction{true, 4});
        QTest::newRow("text message") << roundTrip(textMessage());
        QTest::newRow("gif message") << roundTrip(gifMessage());
        QTest::newRow("invite message") << roundTrip(inviteMessage());
        QTest::newRow("messages") << roundTrip(Messages{{textMessage(), gifMessage()}});
        QTest::newRow("sent") << roundTrip(Sent{inviteMessage()});
        // 20 is the optional value that the last page, in the next row, leaves unset. The star
        // copies the media out of a message that lives until the end of the statement.
        QTest::newRow("gif page") << roundTrip(GifPage{{*gifMessage().media, *gifMessage().media}, 20});
        QTest::newRow("last gif page") << roundTrip(GifPage{{*gifMessage().media}, std::nullopt});
        // The second notification leaves out the sender and the extra data and has an empty body,
        // which must come back as empty text.
        QTest::newRow("notifications") << roundTrip(Notifications{{notification(), NotificationDTO{
            QStringLiteral("n2"), QStringLiteral("message"), std::nullopt, QStringLiteral("Noé"), QString(),
            std::nullopt, when, true}}, 1});
        // The largest record: it nests friends, people, feed entries and a conversation holding a
        // GIF message, so a fault in one of those shows here too.
        QTest::newRow("social") << roundTrip(Social{
            {FriendDTO{QStringLiteral("7"), QStringLiteral("Zoé"), playing(), 3, 120}},
            {PersonDTO{QStringLiteral("8"), QStringLiteral("Noé"), 1, when}},
            2,
            {QStringLiteral("9")},
            {PersonDTO{QStringLiteral("10"), QStringLiteral("Léa"), 3, std::nullopt}},
            {QStringLiteral("11")},
            QList<PersonDTO::Slim>{{QStringLiteral("11"), QStringLiteral("Troll")}},
            {Feed{QStringLiteral("f1"), QStringLiteral("Zoé"), QStringLiteral("a gagné"), QStringLiteral("trophy.fill"),
                  when, 3, true}},
            {Conversation{QStringLiteral("7"), 2, gifMessage()}}});
        // The same record with nothing in it.
        QTest::newRow("social, empty") << roundTrip(Social{});
        QTest::newRow("room") << roundTrip(RoomResponse{room()});
        QTest::newRow("room, closed") << roundTrip(RoomEvent{closedRoom()});
        QTest::newRow("my room") << roundTrip(MaybeRoom{room()});
        // Having no room must come back as no room; the form it takes in the JSON is checked in a
        // test of its own below.
        QTest::newRow("my room, none") << roundTrip(MaybeRoom{});
        QTest::newRow("public rooms") << roundTrip(Rooms{{room(), closedRoom()}});
        QTest::newRow("rooms frame") << roundTrip(RoomListEvent{{room()}});
        QTest::newRow("match start") << roundTrip(MatchEnvelope{start()});
        QTest::newRow("match queue") << roundTrip(MatchEnvelope{MatchEvent{std::nullopt, QStringLiteral("queue")}});
        QTest::newRow("notification frame") << roundTrip(NotificationEvent{notification(), 3});
        // A count of 0 with no notification: the zero has to be written and read like any other
        // count.
        QTest::newRow("notification frame, count only") << roundTrip(NotificationEvent{std::nullopt, 0});
        QTest::newRow("avatar frame") << roundTrip(AvatarEvent{QStringLiteral("Zoé")});
        QTest::newRow("renamed frame") << roundTrip(RenameEvent{QStringLiteral("Zoé"), QStringLiteral("Zoé2")});
        QTest::newRow("presence frame") << roundTrip(PresenceEvent{QStringLiteral("7"), away()});
        QTest::newRow("typing frame") << roundTrip(TypingEvent{QStringLiteral("7")});
        QTest::newRow("read frame") << roundTrip(ReadEvent{QStringLiteral("7")});
        QTest::newRow("reaction frame") << roundTrip(ReactionEvent{QStringLiteral("7"), QStringLiteral("m1"),
                                                                   {{QStringLiteral("😂"), true}}});
        QTest::newRow("message frame") << roundTrip(MessageEvent{QStringLiteral("7"), inviteMessage()});
    }

    void recordsComeBackEqual()
    {
        QFETCH(Check, check);
        // A failure gives the row's name but not the field that differs.
        QVERIFY(check());
    }

    // Absent optional values are left out, never written as null: the app
    // reads a null where a value is required as a fault.
    void optionalKeysAreLeftOut()
    {
        // A round trip would not reveal a null written here if the decoder accepted it, so the
        // keys themselves are checked.
        const auto bare = Profile{QStringLiteral("7"), QStringLiteral("Zoé")}.toJson();
        QVERIFY(!bare.contains(QStringLiteral("favorite")));
        QVERIFY(!bare.contains(QStringLiteral("status")));
        const auto queue = MatchEvent{std::nullopt, QStringLiteral("queue")}.toJson();
        // Comparing the whole key list makes any stray key fail, not just the ones thought of.
        QCOMPARE(queue.keys(), QStringList{QStringLiteral("kind")});
    }

    // "No room" is {"room": null}: a bare null reply would mean "change nothing".
    void noRoomIsAnExplicitNull()
    {
        const auto json = MaybeRoom{}.toJson();
        QVERIFY(json.contains(QStringLiteral("room")));
        // A missing key would give an undefined value, which isNull() does not accept, so an
        // explicit null is required.
        QVERIFY(json.value(QStringLiteral("room")).isNull());
    }

    // The history's game key is "gameID", unlike every other record.
    void historyKeepsItsOwnGameKey()
    {
        const auto json = ProgressResponse{progress()}.toJson();
        // A wrong key on the way yields an undefined value and then an empty object, so the
        // comparisons below fail and nothing crashes.
        const auto entry = json[QStringLiteral("progress")][QStringLiteral("history")][0].toObject();
        QCOMPARE(entry.value(QStringLiteral("gameID")).toString(), QStringLiteral("quizrush"));
        // The Z marks the date as UTC; without it a reader could take the time for local.
        QVERIFY(entry.value(QStringLiteral("date")).toString().endsWith(QLatin1Char('Z')));
    }
};

QTEST_GUILESS_MAIN(RoundTripTests)
#include "tst_roundtrip.moc"

/*
 * Checks two stages of handling wire JSON: whether Wire::decode accepts or refuses a payload, and
 * what the app's own values look like once a record has been converted. Payloads are built by
 * splicing small JSON fixtures together as text, then altering one detail with replace and reading
 * the result through parse. The acceptance table goes through decoders, which maps a record name
 * to its decode call, while the conversion tests call fromJson directly and pass the record to
 * Wire::value or a sibling. Relative times are measured against one fixed moment, so those results
 * do not depend on the clock. A few tests go the other way and look at the JSON bodies built for
 * sending.
 */
#include "TestSuites.h"

#include "core/JsonReader.h"
#include "games/WireBodies.h"
#include "games/WireValues.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>

#include <functional>
#include <map>

using namespace velmorra;

namespace {

// The fixed "present" handed to conversions that produce relative text. Fixture dates are chosen
// around it: a last visit at 11:55 UTC has to read "il y a 5 min", so moving this value breaks the
// expected strings.
const QDateTime now(QDate(2026, 3, 1), QTime(12, 0), Qt::UTC);

// Only syntactically valid JSON gets past this point. A broken fixture aborts the whole run
// through qFatal, so a typo in a payload cannot pass for a record that was correctly refused. Bare
// scalars such as 5 and true have to parse too, because the Ok rows use them.
QJsonValue parse(const QByteArray &text)
{
    const auto value = parseJson(text);
    if (!value)
        qFatal("bad fixture: %s", text.constData());
    return *value;
}

// Erases the record type so that different records fit in one table. Only success or failure
// survives; the decoded record is dropped, which is why field values are checked in the conversion
// tests instead.
template<typename Record>
std::function<bool(const QJsonValue &)> decoder()
{
    return [](const QJsonValue &v) { return Wire::decode<Record>(v).has_value(); };
}

// Built on the first call and shared by later rows. Capitalised keys stand for reply payloads and
// lower-case ones for realtime frames, spelled like the frame's "type". Lookup is case-sensitive,
// and this matters: "Reaction" and "reaction" are different records.
const std::map<QString, std::function<bool(const QJsonValue &)>> &decoders()
{
    static const std::map<QString, std::function<bool(const QJsonValue &)>> table{
        {"Social", decoder<Wire::Social>()},
        {"Requests", decoder<Wire::RequestsDTO>()},
        {"Search", decoder<Wire::Search>()},
        {"Profile", decoder<Wire::Profile>()},
        {"Ranking", decoder<Wire::Ranking>()},
        {"Reaction", decoder<Wire::Reaction>()},
        {"Messages", decoder<Wire::Messages>()},
        {"Sent", decoder<Wire::Sent>()},
        {"Notifications", decoder<Wire::Notifications>()},
        {"RoomResponse", decoder<Wire::RoomResponse>()},
        {"MaybeRoom", decoder<Wire::MaybeRoom>()},
        {"Rooms", decoder<Wire::Rooms>()},
        {"Privacy", decoder<Wire::PrivacyResponse>()},
        {"Progress", decoder<Wire::ProgressResponse>()},
        {"Ok", decoder<Wire::Ok>()},
        {"avatar", decoder<Wire::AvatarEvent>()},
        {"renamed", decoder<Wire::RenameEvent>()},
        {"notification", decoder<Wire::NotificationEvent>()},
        {"room", decoder<Wire::RoomEvent>()},
        {"rooms", decoder<Wire::RoomListEvent>()},
        {"match", decoder<Wire::MatchEnvelope>()},
        {"presence", decoder<Wire::PresenceEvent>()},
        {"typing", decoder<Wire::TypingEvent>()},
        {"read", decoder<Wire::ReadEvent>()},
        {"reaction", decoder<Wire::ReactionEvent>()},
        {"message", decoder<Wire::MessageEvent>()},
    };
    return table;
}

// Fixtures of the nested records, spliced into the payloads below.
const QByteArray message = R"({"id":"m1","fromMe":false,"kind":"text","text":"Salut","date":"2026-03-01T11:58:00Z"})";
const QByteArray friendDto = R"({"id":"u1","name":"Lina","status":{"kind":"online"},"level":3,"weeklyPoints":120})";
// The date carries milliseconds on purpose: peopleConversions expects the .123 to survive the
// conversion. It is also the only fixture with this timestamp, so replacing it inside a social
// payload touches nothing else.
const QByteArray person = R"({"id":"u2","name":"Noé","mutual":2,"date":"2026-02-28T10:00:00.123Z"})";
const QByteArray feed = R"({"id":"f1","name":"Lina","text":"a gagné","symbol":"trophy","date":"2026-03-01T10:00:00Z","reactions":5,"reacted":true})";
// Addresses in ordinary strings: moc reads "//" inside a raw string as a comment.
const QByteArray media = "{\"id\":\"g\",\"url\":\"https://x.example/g.gif\",\"preview\":\"https://x.example/p.gif\","
                         "\"width\":1,\"height\":2,\"title\":\"t\"}";
// Holds just rounds and seconds. settingsConversion depends on the remaining fields being absent
// here, since it checks the defaults they receive.
const QByteArray settings = R"({"rounds":3,"seconds":30})";
// The user id "me" matches hostId in the room fixture and the viewer id passed by several
// conversion tests, so this seat is both the host and the current user there.
const QByteArray seat = R"({"userId":"me","name":"Sam","isHost":true,"isReady":false,"isBot":false})";
// Must stay below settings and seat: globals in one source file are initialised in order of
// declaration, and this one copies their text while it is being built.
const QByteArray room = R"({"code":"4821","gameId":"quizrush","hostId":"me","hostName":"Sam","isPublic":true,"maxPlayers":6,"settings":)"
    + settings + R"(,"state":"open","players":[)" + seat + "]}";
const QByteArray notification = R"({"id":"n1","kind":"invite","title":"Lina","body":"te propose un salon","date":"2026-03-01T11:00:00Z","read":false})";
const QByteArray progress = R"({"played":0,"wins":0,"streak":0,"bestStreak":0,"xp":0,"weeklyPoints":0,"history":[],"recentGames":[],"bestScores":{},"stakeWaitlist":false})";

// The friends text goes between the list brackets, so it may hold several records separated by
// commas. The rest text lands after the last key and must therefore begin with its own comma, as
// in ,"requestCount":4.
QByteArray social(const QByteArray &friends, const QByteArray &rest = {})
{
    return R"({"friends":[)" + friends + R"(],"requests":[)" + person
        + R"(],"sentRequests":["u3"],"suggestions":[],"blocked":["u9"],"feed":[)" + feed
        + R"(],"conversations":[{"userId":"u1","unread":2,"last":)" + message + "}]" + rest + "}";
}

// Works on its own copy, because QByteArray::replace edits in place and the fixtures are shared.
// Each occurrence of the searched text changes, and a text that is not found comes back unaltered
// without any error. Rewording or reformatting a fixture can thus turn a variant into the plain
// payload, so check the searches that rely on it.
QByteArray replace(QByteArray text, const QByteArray &from, const QByteArray &to)
{
    return text.replace(from, to);
}

// Uses fromJson rather than Wire::decode, so these tests see the record itself and not an accept
// or refuse answer.
Wire::Message wireMessage(const QByteArray &text)
{
    return Wire::Message::fromJson(parse(text));
}

ChatMessage chatMessage(const QByteArray &text)
{
    return Wire::value(wireMessage(text));
}

} // namespace

// QTest runs the private slots and pairs each test with the slot of the same name ending in _data,
// once per row. Because Q_OBJECT sits in a source file, the generated tst_wire.moc has to be
// included after the class.
class WireTests : public QObject {
    Q_OBJECT
private slots:
    // Values in a row must follow the order and types of the columns. A bare string literal is
    // streamed as a QString, which suits the record column, so payloads made of a single literal
    // are wrapped in QByteArray; those joined with a fixture already have that type.
    void decodesAllOrNothing_data()
    {
        QTest::addColumn<QString>("record");
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<bool>("readable");

        // Social snapshot: one bad element anywhere fails the whole reply.
        QTest::newRow("social") << "Social" << social(friendDto) << true;
        // requestCount and blockedPeople may be missing, as in the row before, or present as here.
        QTest::newRow("social with optional lists")
            << "Social" << social(friendDto, R"(,"requestCount":4,"blockedPeople":[{"id":"u9","name":"Troll"}])") << true;
        // For an optional list, null counts the same as leaving the key out.
        QTest::newRow("social blockedPeople null") << "Social" << social(friendDto, R"(,"blockedPeople":null)") << true;
        // The first friend is intact and only the second has its points as text. The expected
        // refusal shows that a bad element is not skipped to save the good ones.
        QTest::newRow("social weeklyPoints as text")
            << "Social" << social(friendDto + "," + replace(friendDto, "\"weeklyPoints\":120", "\"weeklyPoints\":\"120\"")) << false;
        // The search text is the whole status object, so what remains is an empty object: status
        // is there, but its required kind is not.
        QTest::newRow("social status without kind")
            << "Social" << social(replace(friendDto, R"({"kind":"online"})", "{}")) << false;
        // A time without Z or an offset is ambiguous, and the reply is refused rather than read as
        // local time. The presence row with +01:00 shows that an offset other than Z is accepted.
        QTest::newRow("social request date without zone")
            << "Social" << replace(social(friendDto), "2026-02-28T10:00:00.123Z", "2026-02-28T10:00:00") << false;
        QTest::newRow("social request bare date")
            << "Social" << replace(social(friendDto), "2026-02-28T10:00:00.123Z", "2026-02-28") << false;
        QTest::newRow("social blocked id as number") << "Social" << replace(social(friendDto), R"(["u9"])", "[9]") << false;
        QTest::newRow("social reacted as text") << "Social" << replace(social(friendDto), "\"reacted\":true", "\"reacted\":\"true\"") << false;
        // Counts must be whole numbers: 1.5 is refused, not rounded or cut to 1.
        QTest::newRow("social requestCount fractional") << "Social" << social(friendDto, R"(,"requestCount":1.5)") << false;
        // Optional applies to the list, not to its contents. Once blockedPeople is present, its
        // entries need their name like any other record.
        QTest::newRow("social blocked person without name")
            << "Social" << social(friendDto, R"(,"blockedPeople":[{"id":"u9"}])") << false;
        // The searched text includes the trailing comma. Without it the remaining JSON would be
        // malformed and parse would end the run instead of yielding a refusal.
        QTest::newRow("social without sentRequests") << "Social" << replace(social(friendDto), R"("sentRequests":["u3"],)", "") << false;
        // The fault sits in the last message of a conversation, so the refusal has to travel up
        // from a nested record to the snapshot. The feed entry also has a text key, but with
        // another value, so it is not touched.
        QTest::newRow("social last message without text")
            << "Social" << replace(social(friendDto), R"("text":"Salut",)", "") << false;
        QTest::newRow("social reaction without fromMe")
            << "Social" << replace(social(friendDto), R"("text":"Salut")", R"("text":"Salut","reactions":[{"emoji":"👍"}])") << false;

        QTest::newRow("requests") << "Requests" << R"({"received":[)" + person + R"(],"sent":[]})" << true;
        QTest::newRow("requests without sent") << "Requests" << QByteArray(R"({"received":[]})") << false;
        QTest::newRow("search") << "Search" << QByteArray(R"({"results":[{"id":"u4","name":"Zoé","mutual":0,"isFriend":false,"requested":true}]})") << true;
        QTest::newRow("search result without requested") << "Search" << QByteArray(R"({"results":[{"id":"u4","name":"Zoé","mutual":0,"isFriend":false}]})") << false;
        QTest::newRow("profile") << "Profile" << QByteArray(R"({"id":"u4","name":"Zoé","level":2,"games":10,"wins":4,"isFriend":false,"mutual":1})") << true;
        // status may be absent, as in the row before, but when given it must be an object; the
        // plain text "online" is refused.
        QTest::newRow("profile with bad status") << "Profile" << QByteArray(R"({"id":"u4","name":"Zoé","level":2,"games":10,"wins":4,"isFriend":false,"mutual":1,"status":"online"})") << false;
        QTest::newRow("ranking") << "Ranking" << QByteArray(R"({"world":[{"id":"u1","name":"Lina","points":90,"isYou":false}],"myRank":12})") << true;
        QTest::newRow("ranking without myRank") << "Ranking" << QByteArray(R"({"world":[]})") << false;
        QTest::newRow("feed reaction") << "Reaction" << QByteArray(R"({"reacted":true,"reactions":3})") << true;
        // Numbers do not stand in for booleans: 1 is not taken as true.
        QTest::newRow("feed reaction as number") << "Reaction" << QByteArray(R"({"reacted":1,"reactions":3})") << false;

        // Messages and notifications.
        QTest::newRow("messages") << "Messages" << R"({"messages":[)" + message + "]}" << true;
        QTest::newRow("message with gif")
            << "Sent" << R"({"message":)" + replace(message, R"("kind":"text")", "\"kind\":\"gif\",\"media\":" + media) + "}" << true;
        // Media brings its own required fields, so a missing title inside it fails the message
        // around it.
        QTest::newRow("message gif without title")
            << "Sent" << R"({"message":)" + replace(message, R"("kind":"text")", "\"kind\":\"gif\",\"media\":" + replace(media, ",\"title\":\"t\"", "")) + "}" << false;
        QTest::newRow("message readAt without zone")
            << "Messages" << R"({"messages":[)" + replace(message, R"("text":"Salut")", R"("text":"Salut","readAt":"2026-03-01T11:59:00")") + "]}" << false;
        QTest::newRow("message fromMe as text") << "Messages" << R"({"messages":[)" + replace(message, "\"fromMe\":false", "\"fromMe\":\"no\"") + "]}" << false;
        QTest::newRow("notifications") << "Notifications" << R"({"notifications":[)" + notification + R"(],"unread":1})" << true;
        // Room codes are text. As a number, a code such as 0042, used in messageConversion, would
        // lose its leading zeros.
        QTest::newRow("notification room code as number")
            << "Notifications" << R"({"notifications":[)" + replace(notification, R"("read":false)", R"("read":false,"data":{"roomCode":4821})") + R"(],"unread":1})" << false;
        QTest::newRow("notifications without unread") << "Notifications" << QByteArray(R"({"notifications":[]})") << false;

        // Rooms.
        QTest::newRow("room") << "RoomResponse" << R"({"room":)" + room + "}" << true;
        QTest::newRow("room settings without rounds") << "RoomResponse" << R"({"room":)" + replace(room, R"("rounds":3,)", "") + "}" << false;
        QTest::newRow("room seat without isBot") << "RoomResponse" << R"({"room":)" + replace(room, R"(,"isBot":false)", "") + "}" << false;
        QTest::newRow("room closed as text") << "RoomResponse" << R"({"room":)" + replace(room, R"("state":"open")", R"("state":"open","closed":"yes")") + "}" << false;
        QTest::newRow("room rules with a number") << "RoomResponse" << R"({"room":)" + replace(room, R"("seconds":30)", R"("seconds":30,"rules":["aware",1])") + "}" << false;
        // Here having no room is a valid answer, given either as null or by omission in the next
        // row. A room that is present but incomplete is refused and must not be mistaken for "no
        // room".
        QTest::newRow("no room, null") << "MaybeRoom" << QByteArray(R"({"room":null})") << true;
        QTest::newRow("no room, absent") << "MaybeRoom" << QByteArray("{}") << true;
        QTest::newRow("my room broken") << "MaybeRoom" << QByteArray(R"({"room":{"code":"1"}})") << false;
        QTest::newRow("public rooms") << "Rooms" << R"({"rooms":[)" + room + "," + room + "]}" << true;
        // Both entries come from the same fixture and only the second has 6.5 players, so the
        // refusal can only come from that value.
        QTest::newRow("public rooms, second broken") << "Rooms" << R"({"rooms":[)" + room + "," + replace(room, "\"maxPlayers\":6", "\"maxPlayers\":6.5") + "]}" << false;

        // Account records.
        QTest::newRow("privacy without readReceipts")
            << "Privacy" << QByteArray(R"({"settings":{"searchable":true,"acceptRequests":true,"showOnline":false,"notifyInvites":true,"notifyMessages":true,"notifyFriends":true}})") << true;
        // Unlike readReceipts, which the row above leaves out and still decodes, showOnline is
        // required.
        QTest::newRow("privacy without showOnline")
            << "Privacy" << QByteArray(R"({"settings":{"searchable":true,"acceptRequests":true,"notifyInvites":true,"notifyMessages":true,"notifyFriends":true}})") << false;
        // The extra account key is ignored, so a reply may carry more than the record reads.
        QTest::newRow("progress with other keys") << "Progress" << R"({"account":{"pseudo":"Sam"},"progress":)" + progress + "}" << true;
        QTest::newRow("progress without bestScores") << "Progress" << R"({"progress":)" + replace(progress, R"("bestScores":{},)", "") + "}" << false;
        // The four Ok rows differ in JSON type: object, array, number and boolean. Acceptance does
        // not hang on the shape of the body.
        QTest::newRow("ok object") << "Ok" << QByteArray(R"({"ok":true})") << true;
        QTest::newRow("ok array") << "Ok" << QByteArray("[]") << true;
        QTest::newRow("ok number") << "Ok" << QByteArray("5") << true;
        QTest::newRow("ok true") << "Ok" << QByteArray("true") << true;

        // Realtime frames, read from the whole frame.
        QTest::newRow("avatar") << "avatar" << QByteArray(R"({"type":"avatar","pseudo":"Lina"})") << true;
        QTest::newRow("avatar without pseudo") << "avatar" << QByteArray(R"({"type":"avatar"})") << false;
        QTest::newRow("renamed") << "renamed" << QByteArray(R"({"type":"renamed","from":"Lina","to":"Lina2"})") << true;
        QTest::newRow("renamed without to") << "renamed" << QByteArray(R"({"type":"renamed","from":"Lina"})") << false;
        // The unread count is the required part of this frame and the notification itself is
        // optional; the two rows that follow cover the reverse cases.
        QTest::newRow("notification without notification") << "notification" << QByteArray(R"({"type":"notification","unread":3})") << true;
        QTest::newRow("notification with one") << "notification" << R"({"type":"notification","unread":3,"notification":)" + notification + "}" << true;
        QTest::newRow("notification without unread") << "notification" << R"({"type":"notification","notification":)" + notification + "}" << false;
        QTest::newRow("room frame") << "room" << R"({"type":"room","room":)" + room + "}" << true;
        QTest::newRow("rooms frame with a bad room") << "rooms" << QByteArray(R"({"type":"rooms","rooms":[{}]})") << false;
        // Carries an offset instead of Z, which is a complete time. The next row has the same time
        // without the offset and is refused.
        QTest::newRow("presence") << "presence" << QByteArray(R"({"type":"presence","userId":"u1","status":{"kind":"offline","lastSeen":"2026-03-01T11:00:00+01:00"}})") << true;
        QTest::newRow("presence last seen without zone") << "presence" << QByteArray(R"({"type":"presence","userId":"u1","status":{"kind":"offline","lastSeen":"2026-03-01T11:00:00"}})") << false;
        QTest::newRow("typing") << "typing" << QByteArray(R"({"type":"typing","fromUserId":"u1"})") << true;
        QTest::newRow("read without byUserId") << "read" << QByteArray(R"({"type":"read","userId":"u1"})") << false;
        QTest::newRow("reaction") << "reaction" << QByteArray(R"({"type":"reaction","withUserId":"u1","messageId":"m1","reactions":[{"emoji":"😂","fromMe":true}]})") << true;
        // A null fromMe is not read as false, and one bad reaction refuses the frame although the
        // first is complete.
        QTest::newRow("reaction one bad element") << "reaction" << QByteArray(R"({"type":"reaction","withUserId":"u1","messageId":"m1","reactions":[{"emoji":"😂","fromMe":true},{"emoji":"👍","fromMe":null}]})") << false;
        QTest::newRow("message frame") << "message" << R"({"type":"message","withUserId":"u1","message":)" + message + "}" << true;
        QTest::newRow("message frame bad date") << "message" << R"({"type":"message","withUserId":"u1","message":)" + replace(message, "2026-03-01T11:58:00Z", "hier") + "}" << false;

        // Match frames: the shared keys must have their types in every kind.
        QTest::newRow("match engine event") << "match" << QByteArray(R"({"type":"match","event":{"kind":"state","matchId":"x1","seq":4,"hand":[1,2]}})") << true;
        QTest::newRow("match start") << "match" << R"({"type":"match","event":{"kind":"start","matchId":"x1","gameId":"unorush","mode":"room","online":true,"settings":)" + settings + R"(,"players":[{"userId":"me","name":"Sam","isBot":false}]}})" << true;
        QTest::newRow("match without kind") << "match" << QByteArray(R"({"type":"match","event":{"matchId":"x1"}})") << false;
        // A state event has no need of a player list, yet a wrong type under that key still
        // refuses the frame. The online and matchId rows below apply the same rule.
        QTest::newRow("match players as number") << "match" << QByteArray(R"({"type":"match","event":{"kind":"state","matchId":"x1","players":3}})") << false;
        QTest::newRow("match online as text") << "match" << QByteArray(R"({"type":"match","event":{"kind":"state","matchId":"x1","online":"true"}})") << false;
        QTest::newRow("match id as number") << "match" << QByteArray(R"({"type":"match","event":{"kind":"state","matchId":7}})") << false;
        QTest::newRow("match settings rounds as text") << "match" << QByteArray(R"({"type":"match","event":{"kind":"start","settings":{"rounds":"3","seconds":30}}})") << false;
        QTest::newRow("match player without isBot") << "match" << QByteArray(R"({"type":"match","event":{"kind":"queue","players":[{"userId":"a","name":"A"}]}})") << false;
    }
    void decodesAllOrNothing()
    {
        QFETCH(QString, record);
        QFETCH(QByteArray, json);
        QFETCH(bool, readable);
        const auto decode = decoders().find(record);
        // Stops the row here if the name is missing from the table, before the iterator is
        // dereferenced. A misspelled record therefore shows up as a failed row.
        QVERIFY(decode != decoders().end());
        QCOMPARE(decode->second(parse(json)), readable);
    }

    // Kinds travel through the table as int, and the test casts the converted kind to match.
    void statusConversion_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("text");
        const int online = int(FriendStatus::Kind::online);
        const int playing = int(FriendStatus::Kind::playing);
        const int offline = int(FriendStatus::Kind::offline);
        QTest::newRow("playing a game") << QByteArray(R"({"kind":"playing","game":"unorush"})") << playing << "THE ONE";
        // A game that is missing, or unknown as in the next row, falls back to the name "QUIZ"
        // while the kind stays playing.
        QTest::newRow("playing without game") << QByteArray(R"({"kind":"playing"})") << playing << "QUIZ";
        QTest::newRow("playing an unknown game") << QByteArray(R"({"kind":"playing","game":"poker"})") << playing << "QUIZ";
        QTest::newRow("offline without time") << QByteArray(R"({"kind":"offline"})") << offline << "hors ligne";
        QTest::newRow("offline 5 min ago") << QByteArray(R"({"kind":"offline","lastSeen":"2026-03-01T11:55:00Z"})") << offline << "il y a 5 min";
        // 13:00+01:00 is 12:00 UTC on 28 February, exactly 24 hours before now. Ignoring the
        // offset would make it 23 hours, so the row also guards the zone conversion.
        QTest::newRow("offline yesterday, other zone") << QByteArray(R"({"kind":"offline","lastSeen":"2026-02-28T13:00:00+01:00"})") << offline << "hier";
        QTest::newRow("online") << QByteArray(R"({"kind":"online"})") << online << "";
        // This row and the two after it show that an unrecognised kind becomes online. Matching is
        // case-sensitive: "Playing" with a valid game still ends up online with no text.
        QTest::newRow("empty kind") << QByteArray(R"({"kind":""})") << online << "";
        QTest::newRow("Playing") << QByteArray(R"({"kind":"Playing","game":"unorush"})") << online << "";
        QTest::newRow("OFFLINE") << QByteArray(R"({"kind":"OFFLINE"})") << online << "";
    }
    void statusConversion()
    {
        QFETCH(QByteArray, json);
        QFETCH(int, kind);
        QFETCH(QString, text);
        // The moment is passed in, so "5 min" and "hier" come from the fixture date and now alone.
        const auto status = Wire::value(Wire::Status::fromJson(parse(json)), now);
        QCOMPARE(int(status.kind), kind);
        QCOMPARE(status.text, text);
    }

    void messageConversion()
    {
        // An invite with neither game nor code still converts: the game falls back to quizrush,
        // the label to "salon privé", and the code stays unset rather than becoming an empty text.
        const auto plainInvite = chatMessage(replace(message, R"("kind":"text")", R"("kind":"invite")"));
        QCOMPARE(plainInvite.kind(), ChatMessage::Kind::invite);
        QCOMPARE(plainInvite.inviteGame().id, QStringLiteral("quizrush"));
        QCOMPARE(plainInvite.inviteLabel(), QStringLiteral("salon privé"));
        // std::get throws if the content holds another alternative. The kind check above returns
        // first in that case, so keep it ahead of this line.
        QVERIFY(!std::get<ChatInvite>(plainInvite.content).code.has_value());

        // The code keeps its leading zeros in both the label and the stored value, which works
        // because it is text throughout.
        const auto coded = chatMessage(replace(message, R"("kind":"text")",
                                               R"("kind":"invite","gameId":"intrurush","roomCode":"0042")"));
        QCOMPARE(coded.inviteGame().id, QStringLiteral("intrurush"));
        QCOMPARE(coded.inviteLabel(), QStringLiteral("salon 0042"));
        QCOMPARE(coded.inviteCode(), QStringLiteral("0042"));

        // A gif with no media has nothing to show, so it is turned into an ordinary text message
        // that keeps its text. An unknown kind such as "sticker" below takes the same way out.
        const auto gifWithoutMedia = chatMessage(replace(message, R"("kind":"text")", R"("kind":"gif")"));
        QCOMPARE(gifWithoutMedia.kind(), ChatMessage::Kind::text);
        QCOMPARE(gifWithoutMedia.text(), QStringLiteral("Salut"));

        const auto otherKind = chatMessage(replace(message, R"("kind":"text")", R"("kind":"sticker")"));
        QCOMPARE(otherKind.kind(), ChatMessage::Kind::text);

        // Null reactions give an empty list, while readAt, set in the same payload, still comes
        // through as a UTC time.
        const auto nullReactions = chatMessage(replace(message, R"("text":"Salut")",
                                                       R"("text":"Salut","reactions":null,"readAt":"2026-03-01T11:59:00Z")"));
        QVERIFY(nullReactions.reactions.isEmpty());
        QCOMPARE(nullReactions.readAt, std::optional(QDateTime(QDate(2026, 3, 1), QTime(11, 59), Qt::UTC)));

        const auto reacted = chatMessage(replace(message, R"("text":"Salut")",
                                                 R"("text":"Salut","reactions":[{"emoji":"😂","fromMe":true},{"emoji":"👍","fromMe":false}])"));
        // The size check comes before at(1), which needs a second element. Reading the second
        // emoji also confirms that the order is kept.
        QCOMPARE(reacted.reactions.size(), 2);
        QCOMPARE(reacted.reactions.at(1).emoji, QStringLiteral("👍"));
    }

    void notificationConversion()
    {
        // Four entries go in and three come out. The kind "friend_request" is recognised but
        // "friendRequest" is not, and that entry is dropped, so index 1 below is the third entry
        // of the payload. All four share the id n1, which shows that entries are not merged by id.
        const auto list = Wire::Notifications::fromJson(parse(
            R"({"unread":7,"notifications":[)" + replace(notification, R"("kind":"invite")", R"("kind":"friend_request")") + ","
            + replace(notification, R"("kind":"invite")", R"("kind":"friendRequest")") + ","
            + replace(notification, R"("read":false)", R"("read":false,"fromId":"u1","data":{"gameId":"quizrush"})") + ","
            + replace(notification, R"("read":false)", R"("read":true,"data":{"roomCode":"4821"})") + "]}"));
        // The count is taken as sent: it stays 7 although the payload lists only four
        // notifications.
        QCOMPARE(list.unread, 7);
        const auto values = Wire::values(list);
        QCOMPARE(values.size(), 3);
        QCOMPARE(values.at(0).kind, AppNotification::Kind::friendRequest);
        // The first entry has no fromId. Comparing with QString() also accepts an empty string,
        // since Qt treats null and empty strings as equal.
        QCOMPARE(values.at(0).fromID, QString());
        QCOMPARE(values.at(1).fromID, QStringLiteral("u1"));
        QVERIFY(!values.at(1).roomCode.has_value());
        QCOMPARE(values.at(2).roomCode, std::optional<QString>("4821"));
        QVERIFY(values.at(2).read);
    }

    void settingsConversion()
    {
        const auto defaults = Wire::value(Wire::Settings::fromJson(parse(settings)));
        QCOMPARE(defaults.rounds, 3);
        QCOMPARE(defaults.seconds, 30);
        QCOMPARE(defaults.theme, QStringLiteral("all"));
        QCOMPARE(defaults.difficulty, QStringLiteral("mixed"));
        QVERIFY(defaults.rules.isEmpty());
        QCOMPARE(defaults.mode, QStringLiteral("classic"));

        // Explicit nulls lead to the same defaults as missing keys.
        const auto nulls = Wire::value(Wire::Settings::fromJson(parse(R"({"rounds":1,"seconds":9,"theme":null,"mode":null})")));
        QCOMPARE(nulls.theme, QStringLiteral("all"));
        QCOMPARE(nulls.mode, QStringLiteral("classic"));

        // Starts from another game's defaults and changes theme and rules, so the round trip below
        // cannot succeed merely by handing back the fallback values.
        MatchSettings chosen = GameMode::named("intrurush").defaultSettings();
        chosen.theme = QStringLiteral("cuisine");
        chosen.rules = {QStringLiteral("blind")};
        const auto encoded = Wire::wireSettings(chosen).toJson();
        QCOMPARE(encoded.size(), 6);
        // Encoding and reading back must give equal settings. A field added to MatchSettings has
        // to go through both directions, or values that differ from its default get lost here.
        QCOMPARE(Wire::value(Wire::Settings::fromJson(encoded)), chosen);

        // The number of keys stays at six with no rules chosen, so the body keeps the same shape.
        MatchSettings empty;
        empty.rules = {};
        QCOMPARE(Wire::wireSettings(empty).toJson().size(), 6);
    }

    void roomConversionNamesTheUserToi()
    {
        // The inner replace swaps the one-seat list, brackets included, for three seats: the user,
        // a friend and a bot. The outer one then changes the state to "Playing" with a capital and
        // adds closed.
        const auto wire = Wire::Room::fromJson(parse(
            replace(replace(room, "[" + seat + "]",
                            "[" + seat + R"(,{"userId":"u1","name":"Lina","isHost":false,"isReady":true,"isBot":false},)"
                                + R"({"userId":"bot-1","name":"Robo","isHost":false,"isReady":true,"isBot":true}])"),
                    R"("state":"open")", R"("state":"Playing","closed":false)")));
        // The viewer's id decides who is called "Toi", and the callback decides who is a friend.
        // Only u1 is one here, so the bot must come out without the mark.
        const auto shown = Wire::value(wire, QStringLiteral("me"), [](const QString &id) { return id == QLatin1String("u1"); });
        QCOMPARE(shown.code, QStringLiteral("4821"));
        QCOMPARE(shown.hostName, QStringLiteral("Toi"));
        QCOMPARE(shown.game.id, QStringLiteral("quizrush"));
        QCOMPARE(shown.players.size(), 3);
        // In a converted player, id holds the name on display and userID the id from the wire.
        // Code that has to identify an account needs userID, because the displayed one changes
        // with the viewer.
        QCOMPARE(shown.players.at(0).id, QStringLiteral("Toi"));
        QCOMPARE(shown.players.at(0).userID, QStringLiteral("me"));
        QVERIFY(shown.players.at(0).isHost);
        QCOMPARE(shown.players.at(1).id, QStringLiteral("Lina"));
        QVERIFY(shown.players.at(1).isFriend);
        QVERIFY(shown.players.at(1).isReady);
        QVERIFY(!shown.players.at(2).isFriend);
        QVERIFY(shown.players.at(2).isBot);
        // State matching is case-sensitive: "Playing" does not count as a game in progress,
        // whereas the exact "playing" at the end of this test does.
        QVERIFY(!shown.isPlaying);
        QCOMPARE(wire.closed, std::optional(false));

        // The same wire room seen by u1: the host is now "Sam" and the second seat becomes "Toi".
        // The naming happens during conversion and leaves the wire record alone.
        const auto guest = Wire::value(wire, QStringLiteral("u1"), [](const QString &) { return false; });
        QCOMPARE(guest.hostName, QStringLiteral("Sam"));
        QCOMPARE(guest.players.at(0).id, QStringLiteral("Sam"));
        QCOMPARE(guest.players.at(1).id, QStringLiteral("Toi"));

        auto playing = Wire::Room::fromJson(parse(replace(room, R"("state":"open")", R"("state":"playing")")));
        QVERIFY(Wire::value(playing, QString(), [](const QString &) { return false; }).isPlaying);
    }

    void matchStartConversion()
    {
        // The user is placed second so that the checks below catch any reordering: players and
        // playerIDs must stay parallel, with "Toi" at index 1 beside "me".
        const auto event = Wire::MatchEvent::fromJson(parse(
            R"({"kind":"start","matchId":"x1","gameId":"unorush","mode":"room","online":true,"settings":{"rounds":3,"seconds":10,"rules":["stack"]},)"
            R"("players":[{"userId":"u1","name":"Lina","isBot":false},{"userId":"me","name":"Sam","isBot":false},{"userId":"b","name":"Robo","isBot":true}]})"));
        const auto config = Wire::config(event, QStringLiteral("me"));
        QCOMPARE(config.game.id, QStringLiteral("unorush"));
        QCOMPARE(config.players, QStringList({"Lina", "Toi", "Robo"}));
        QCOMPARE(config.playerIDs, QStringList({"u1", "me", "b"}));
        QCOMPARE(config.settings.rounds, 3);
        QCOMPARE(config.settings.rules, QStringList({"stack"}));
        QCOMPARE(config.kind, MatchConfig::Kind::room);
        QCOMPARE(config.matchID, std::optional<QString>("x1"));
        QVERIFY(config.isOnline);
        // Each conversion yields a fresh id, even for the same event. Code that compares configs
        // by id has to keep the one it got instead of converting again.
        QVERIFY(config.id != Wire::config(event, QStringLiteral("me")).id);

        // A start event with nothing but its kind still gives a usable config: quizrush with that
        // game's default settings, no players, offline, quick and without a match id.
        const auto bare = Wire::config(Wire::MatchEvent::fromJson(parse(R"({"kind":"start"})")), QStringLiteral("me"));
        QCOMPARE(bare.game.id, QStringLiteral("quizrush"));
        QCOMPARE(bare.settings, GameMode::named("quizrush").defaultSettings());
        QVERIFY(bare.players.isEmpty());
        QVERIFY(bare.playerIDs.isEmpty());
        QVERIFY(!bare.isOnline);
        QCOMPARE(bare.kind, MatchConfig::Kind::quick);
        QVERIFY(!bare.matchID.has_value());
    }

    // The mode column holds raw JSON, quotes included, so that null can be a row beside the
    // strings. Anything tested other than an exact "daily" or "room" ends up as quick.
    void matchModes_data()
    {
        QTest::addColumn<QByteArray>("mode");
        QTest::addColumn<int>("kind");
        QTest::newRow("daily") << QByteArray(R"("daily")") << int(MatchConfig::Kind::daily);
        QTest::newRow("room") << QByteArray(R"("room")") << int(MatchConfig::Kind::room);
        QTest::newRow("quick") << QByteArray(R"("quick")") << int(MatchConfig::Kind::quick);
        QTest::newRow("Daily") << QByteArray(R"("Daily")") << int(MatchConfig::Kind::quick);
        QTest::newRow("null") << QByteArray("null") << int(MatchConfig::Kind::quick);
    }
    void matchModes()
    {
        QFETCH(QByteArray, mode);
        QFETCH(int, kind);
        const auto event = Wire::MatchEvent::fromJson(parse(R"({"kind":"start","online":false,"mode":)" + mode + "}"));
        QCOMPARE(int(Wire::config(event, QStringLiteral("me")).kind), kind);
        QVERIFY(!Wire::config(event, QStringLiteral("me")).isOnline);
    }

    void queueNames()
    {
        const auto queue = Wire::MatchEvent::fromJson(parse(
            R"({"kind":"queue","players":[{"userId":"me","name":"Sam","isBot":false},{"userId":"u2","name":"Noé","isBot":false}]})"));
        // As with room players, the user's own name is replaced by "Toi" and the order is kept.
        QCOMPARE(Wire::queueNames(queue, QStringLiteral("me")), std::optional(QStringList({"Toi", "Noé"})));
        // Without a players key the result is unset, which callers can tell apart from a queue
        // with an empty list.
        QVERIFY(!Wire::queueNames(Wire::MatchEvent::fromJson(parse(R"({"kind":"queue"})")), QStringLiteral("me")).has_value());
    }

    // baseCount is the number of reactions without the user's own, never below zero. With 5 and
    // reacted it is 4; with 0 and reacted the subtraction would give -1 and is held at 0, as is a
    // count of -2.
    void feedCounts_data()
    {
        QTest::addColumn<int>("reactions");
        QTest::addColumn<bool>("reacted");
        QTest::addColumn<int>("baseCount");
        QTest::newRow("reacted") << 5 << true << 4;
        QTest::newRow("not reacted") << 5 << false << 5;
        QTest::newRow("only mine") << 1 << true << 0;
        QTest::newRow("count missing mine") << 0 << true << 0;
        QTest::newRow("negative count") << -2 << false << 0;
    }
    void feedCounts()
    {
        QFETCH(int, reactions);
        QFETCH(bool, reacted);
        QFETCH(int, baseCount);
        // Edits the parsed object instead of the text, so the column values go in with their
        // proper JSON types. insert overwrites the keys already in the fixture.
        auto json = parse(feed).toObject();
        json.insert("reactions", reactions);
        json.insert("reacted", reacted);
        const auto item = Wire::value(Wire::Feed::fromJson(json));
        QCOMPARE(item.baseCount, baseCount);
        QCOMPARE(item.id, QStringLiteral("f1"));
    }

    void peopleConversions()
    {
        const auto dto = Wire::FriendDTO::fromJson(parse(replace(friendDto, R"({"kind":"online"})",
                                                                 R"({"kind":"playing","game":"intrurush"})")));
        // The invited mark is not part of the wire record: it comes from the caller, and the same
        // record gives the opposite answer with false below.
        const auto invited = Wire::value(dto, true, now);
        QCOMPARE(invited.status, FriendStatus::playing(QStringLiteral("IMPOSTOR")));
        QVERIFY(invited.isInvited);
        QCOMPARE(invited.weeklyPoints, 120);
        QVERIFY(!Wire::value(dto, false, now).isInvited);

        const auto request = Wire::request(Wire::PersonDTO::fromJson(parse(person)));
        QCOMPARE(request.name, QStringLiteral("Noé"));
        // 1772272800123 is 2026-02-28T10:00:00.123Z in milliseconds since the epoch, so dropping
        // the fraction would fail this check.
        QCOMPARE(request.date, std::optional(QDateTime::fromMSecsSinceEpoch(Q_INT64_C(1772272800123), Qt::UTC)));
        // The slim form has only an id and a name, so the remaining number in Person becomes 0.
        QCOMPARE(Wire::person(Wire::PersonDTO::Slim::fromJson(parse(R"({"id":"u9","name":"Troll"})"))),
                 (Person{"u9", "Troll", 0}));

        const auto profile = Wire::value(Wire::Profile::fromJson(parse(
            R"({"id":"u4","name":"Zoé","level":2,"games":10,"wins":4,"isFriend":true,"mutual":1,"favorite":"motrush","status":{"kind":"offline"}})")), now);
        QCOMPARE(profile.favorite->id, QStringLiteral("motrush"));
        QCOMPARE(profile.status, std::optional(FriendStatus::offline(QStringLiteral("hors ligne"))));
        // A null favorite and a missing status both stay unset; unlike the game of an invite, no
        // default is put in their place.
        const auto bare = Wire::value(Wire::Profile::fromJson(parse(
            R"({"id":"u4","name":"Zoé","level":2,"games":10,"wins":4,"isFriend":false,"mutual":1,"favorite":null})")), now);
        QVERIFY(!bare.favorite.has_value());
        QVERIFY(!bare.status.has_value());
    }

    void requestBodies()
    {
        // Surrounding blanks and line breaks are trimmed before sending. Text made of nothing else
        // gives no body at all, so a caller must check the result before posting.
        QCOMPARE(Wire::textMessageBody(QStringLiteral("  Salut \n")),
                 std::optional(QJsonObject{{"kind", "text"}, {"text", "Salut"}}));
        QVERIFY(!Wire::textMessageBody(QStringLiteral(" \n\t")).has_value());
        // The extra parentheses keep the commas inside the braces from being read as separators
        // between the macro's arguments.
        QCOMPARE(Wire::allNotificationsReadBody(), (QJsonObject{{"ignored", true}}));

        const auto create = Wire::createRoomBody(GameMode::named("quizrush"), true, 6,
                                                 GameMode::named("quizrush").defaultSettings());
        QCOMPARE(create.value("gameId").toString(), QStringLiteral("quizrush"));
        QCOMPARE(create.value("maxPlayers").toInt(), 6);
        QCOMPARE(create.value("settings").toObject().size(), 6);

        // readReceipts is optional, but once set it is written even when false, which makes seven
        // keys with the six required flags.
        Wire::PrivacyBody privacy;
        privacy.showOnline = false;
        privacy.readReceipts = false;
        QCOMPARE(privacy.toJson().size(), 7);
        QCOMPARE(privacy.toJson().value("readReceipts"), QJsonValue(false));
        const auto received = Wire::PrivacyBody::fromJson(
            parse(R"({"searchable":true,"acceptRequests":false,"showOnline":true,"notifyInvites":true,"notifyMessages":false,"notifyFriends":true})"));
        // A missing readReceipts stays unset instead of turning into false, while acceptRequests,
        // sent as false, is a real answer. Callers need to keep these two cases apart.
        QVERIFY(!received.readReceipts.has_value());
        QVERIFY(!received.acceptRequests);
    }
};

// As a static object it is constructed at program start-up, before main runs. It is also the one
// place here that names the suite from outside the class.
static SuiteRegistration<WireTests> registration;

#include "tst_wire.moc"

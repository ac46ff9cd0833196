/*
 * Decodes match frames in two stages: eventObject parses the bytes and unwraps "event", then a
 * JsonReader takes each key out as a required or optional value. The helpers for seats, cards,
 * events and the whole state let DecodeError pass up, and the functions in UnoWire catch it, so a
 * caller gets either a complete value or an empty optional. Each of these functions parses the
 * frame anew and keeps nothing between calls. Events stay in the order received, which the event
 * lookups of UnoOnlineState rely on.
 */
#include "uno/UnoWire.h"

#include "core/JsonReader.h"

namespace velmorra {

bool UnoOnlineState::hasEvent(const QString &type) const
{
    return lastEvent(type) != nullptr;
}

// Searches from the back: with types a, b, a, asking for a finds the third entry. The pointer
// leads into events, so it is good only while this state lives and its list is unchanged.
const UnoWireEvent *UnoOnlineState::lastEvent(const QString &type) const
{
    for (auto it = events.crbegin(); it != events.crend(); ++it) {
        if (it->type == type)
            return &*it;
    }
    return nullptr;
}

namespace {

// Bytes that do not parse and JSON without a usable "event" object both end as nullopt, so callers
// cannot tell these cases apart.
std::optional<QJsonObject> eventObject(const QByteArray &frame)
{
    const auto json = parseJson(frame);
    if (!json)
        return std::nullopt;
    try {
        return JsonReader(*json).object(QStringLiteral("event"));
    } catch (const DecodeError &) {
        return std::nullopt;
    }
}

// Only the presence of the key decides whether the result is empty. A value that is there goes to
// fromWire, and an error thrown there is not turned into nullopt here.
std::optional<UnoCard> optCard(const JsonReader &r, const QString &key)
{
    if (!r.has(key))
        return std::nullopt;
    return UnoCard::fromWire(r.object().value(key));
}

QList<UnoCard> cards(const JsonReader &r, const QString &key)
{
    return r.list(key, [](const QJsonValue &v) { return UnoCard::fromWire(v); });
}

// Keeps a missing list apart from an empty one: [] gives a set optional holding no strings, a
// missing key gives nullopt.
std::optional<QStringList> optStrings(const JsonReader &r, const QString &key)
{
    if (!r.has(key))
        return std::nullopt;
    return r.stringList(key);
}

UnoWireSeat seat(const QJsonValue &value)
{
    const JsonReader r(value);
    UnoWireSeat s;
    s.userId = r.string(QStringLiteral("userId"));
    s.count = r.integer(QStringLiteral("count"));
    s.score = r.integer(QStringLiteral("score"));
    s.roundsWon = r.integer(QStringLiteral("roundsWon"));
    s.saidLast = r.boolean(QStringLiteral("saidLast"));
    s.heist = r.optBoolean(QStringLiteral("heist"));
    s.breath = r.optBoolean(QStringLiteral("breath"));
    return s;
}

// One struct serves events of different types, so "type" alone is required. Code reading an event
// must test an optional field before using it.
UnoWireEvent event(const QJsonValue &value)
{
    const JsonReader r(value);
    UnoWireEvent e;
    e.type = r.string(QStringLiteral("type"));
    e.seat = r.optInteger(QStringLiteral("seat"));
    e.by = r.optInteger(QStringLiteral("by"));
    e.to = r.optInteger(QStringLiteral("to"));
    e.count = r.optInteger(QStringLiteral("count"));
    e.color = r.optInteger(QStringLiteral("color"));
    e.reason = r.optString(QStringLiteral("reason"));
    e.accepted = r.optBoolean(QStringLiteral("accepted"));
    e.timedOut = r.optBoolean(QStringLiteral("timedOut"));
    e.right = r.optBoolean(QStringLiteral("right"));
    e.attack = optCard(r, QStringLiteral("attack"));
    e.defense = optCard(r, QStringLiteral("defense"));
    e.won = r.optString(QStringLiteral("won"));
    e.card = optCard(r, QStringLiteral("card"));
    e.proof = optCard(r, QStringLiteral("proof"));
    return e;
}

UnoOnlineState state(const JsonReader &r)
{
    UnoOnlineState s;
    s.kind = r.string(QStringLiteral("kind"));
    s.seq = r.integer(QStringLiteral("seq"));
    s.phase = r.string(QStringLiteral("phase"));
    s.round = r.integer(QStringLiteral("round"));
    s.current = r.integer(QStringLiteral("current"));
    s.direction = r.integer(QStringLiteral("direction"));
    s.color = r.integer(QStringLiteral("color"));
    s.discard = cards(r, QStringLiteral("discard"));
    s.drawCount = r.integer(QStringLiteral("drawCount"));
    s.seats = r.list(QStringLiteral("seats"), seat);
    s.hand = cards(r, QStringLiteral("hand"));
    s.drawn = r.optString(QStringLiteral("drawn"));
    s.turnLeft = r.number(QStringLiteral("turnLeft"));
    s.call = r.optInteger(QStringLiteral("call"));
    s.roundWinner = r.optInteger(QStringLiteral("roundWinner"));
    s.roundPoints = r.integer(QStringLiteral("roundPoints"));
    s.events = r.list(QStringLiteral("events"), event);
    s.ranking = optStrings(r, QStringLiteral("ranking"));
    s.xp = r.optInteger(QStringLiteral("xp"));
    s.rules = optStrings(r, QStringLiteral("rules"));
    s.pending = r.optInteger(QStringLiteral("pending"));
    // An absent "heist" leaves the optional empty, but once the object is there its keys are
    // required, and a missing "left" fails the whole state. The values are matched to members by
    // position, and from and to share a type, so reordering them in the struct would swap them
    // silently.
    if (const auto heist = r.optObject(QStringLiteral("heist"))) {
        const JsonReader h(*heist);
        s.heist = UnoWireHeist{h.integer(QStringLiteral("from")), h.integer(QStringLiteral("to")),
                               h.number(QStringLiteral("left"))};
    }
    if (const auto bluff = r.optObject(QStringLiteral("bluff"))) {
        const JsonReader b(*bluff);
        s.bluff = UnoWireBluff{b.integer(QStringLiteral("seat")), b.number(QStringLiteral("left"))};
    }
    return s;
}

} // namespace

namespace UnoWire {

// Reads one key and ignores the rest, so a frame can have a kind and still be refused by
// decodeState.
std::optional<QString> peekKind(const QByteArray &frame)
{
    const auto event = eventObject(frame);
    if (!event)
        return std::nullopt;
    try {
        return JsonReader(*event).string(QStringLiteral("kind"));
    } catch (const DecodeError &) {
        return std::nullopt;
    }
}

std::optional<UnoOnlineState> decodeState(const QByteArray &frame)
{
    const auto event = eventObject(frame);
    if (!event)
        return std::nullopt;
    try {
        return state(JsonReader(*event));
    } catch (const DecodeError &) {
        return std::nullopt;
    }
}

// Does not look at "kind", so frames have to be told apart with peekKind before this is called.
std::optional<UnoWireReaction> decodeReaction(const QByteArray &frame)
{
    const auto event = eventObject(frame);
    if (!event)
        return std::nullopt;
    try {
        const JsonReader r(*event);
        return UnoWireReaction{r.string(QStringLiteral("id")), r.integer(QStringLiteral("from")),
                               r.optInteger(QStringLiteral("to")), r.string(QStringLiteral("reaction"))};
    } catch (const DecodeError &) {
        return std::nullopt;
    }
}

} // namespace UnoWire

} // namespace velmorra

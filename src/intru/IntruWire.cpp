/*
 * Turns the JSON bytes of a match frame into typed records. decode() parses the bytes, steps into
 * "event" and hands it to frame(), which reads each field and uses small helpers for nested lists
 * and records. A DecodeError thrown at any depth ends in decode(), so a frame is accepted whole or
 * not at all.
 */
#include "intru/IntruWire.h"

#include "core/JsonReader.h"

namespace velmorra::IntruWire {

namespace {

// None means the key is absent, which differs from a list that was sent empty.
template<typename T, typename Decode>
std::optional<QList<T>> optList(const JsonReader &r, const QString &key, Decode decode)
{
    if (!r.has(key))
        return std::nullopt;
    return r.list(key, decode);
}

std::optional<QList<qint64>> optIntegers(const JsonReader &r, const QString &key)
{
    // The key goes to toInteger() along with the value, and the lambda may hold it by reference
    // because the list is read before this call returns.
    return optList<qint64>(r, key, [&](const QJsonValue &v) { return JsonReader::toInteger(v, key); });
}

std::optional<QStringList> optStrings(const JsonReader &r, const QString &key)
{
    if (!r.has(key))
        return std::nullopt;
    return r.stringList(key);
}

template<typename T, typename Decode>
std::optional<T> optRecord(const JsonReader &r, const QString &key, Decode decode)
{
    if (!r.has(key))
        return std::nullopt;
    // Once the key is there, `decode` decides which inner fields are required; a bad one fails the
    // whole frame instead of leaving the record out.
    return decode(JsonReader(r.object(key)));
}

Seat seat(const QJsonValue &value)
{
    const JsonReader r(value);
    // Values are matched to the struct's fields by position, so this order must follow Seat:
    // swapping two neighbours of one type, such as alive and gone, would still compile and mix
    // them up.
    return {r.string(QStringLiteral("userId")), r.string(QStringLiteral("name")),
            r.boolean(QStringLiteral("alive")), r.boolean(QStringLiteral("gone")),
            r.integer(QStringLiteral("score")), r.integer(QStringLiteral("gain")),
            r.boolean(QStringLiteral("voted")), r.optString(QStringLiteral("role")),
            r.optString(QStringLiteral("word"))};
}

Clue clue(const QJsonValue &value)
{
    const JsonReader r(value);
    return {r.integer(QStringLiteral("seat")), r.string(QStringLiteral("text")), r.integer(QStringLiteral("cycle")),
            r.boolean(QStringLiteral("pass"))};
}

Vote vote(const QJsonValue &value)
{
    const JsonReader r(value);
    // Two integers in a row: only their order here keeps `from` and `to` apart.
    return {r.integer(QStringLiteral("from")), r.integer(QStringLiteral("to"))};
}

Event event(const QJsonValue &value)
{
    const JsonReader r(value);
    // Only the type must be there; an event carries whichever other fields it has.
    return {r.string(QStringLiteral("type")), r.optInteger(QStringLiteral("seat")), r.optString(QStringLiteral("text")),
            r.optBoolean(QStringLiteral("right")), r.optString(QStringLiteral("winner"))};
}

Frame frame(const JsonReader &r)
{
    Frame f;
    // The one field read without an opt form, so a frame without it throws here before the rest is
    // read.
    f.kind = r.string(QStringLiteral("kind"));
    f.seq = r.optInteger(QStringLiteral("seq"));
    f.phase = r.optString(QStringLiteral("phase"));
    f.round = r.optInteger(QStringLiteral("round"));
    f.rounds = r.optInteger(QStringLiteral("rounds"));
    f.cycle = r.optInteger(QStringLiteral("cycle"));
    f.seconds = r.optNumber(QStringLiteral("seconds"));
    f.mode = r.optString(QStringLiteral("mode"));
    f.rules = optStrings(r, QStringLiteral("rules"));
    f.pairTheme = r.optString(QStringLiteral("pairTheme"));
    f.mix = optRecord<Mix>(r, QStringLiteral("mix"), [](const JsonReader &m) {
        return Mix{m.integer(QStringLiteral("intrus")), m.integer(QStringLiteral("fantome"))};
    });
    f.me = r.optInteger(QStringLiteral("me"));
    f.word = r.optString(QStringLiteral("word"));
    f.role = r.optString(QStringLiteral("role"));
    f.seats = optList<Seat>(r, QStringLiteral("seats"), seat);
    f.speaker = r.optInteger(QStringLiteral("speaker"));
    f.order = optIntegers(r, QStringLiteral("order"));
    f.clues = optList<Clue>(r, QStringLiteral("clues"), clue);
    f.votes = optList<Vote>(r, QStringLiteral("votes"), vote);
    f.candidates = optIntegers(r, QStringLiteral("candidates"));
    f.eliminated = optRecord<Elimination>(r, QStringLiteral("eliminated"), [](const JsonReader &e) {
        return Elimination{e.integer(QStringLiteral("seat")), e.string(QStringLiteral("role")),
                           e.integer(QStringLiteral("votes"))};
    });
    // A guess can name its seat alone, with "text" and "right" still absent.
    f.guess = optRecord<Guess>(r, QStringLiteral("guess"), [](const JsonReader &g) {
        return Guess{g.integer(QStringLiteral("seat")), g.optString(QStringLiteral("text")),
                     g.optBoolean(QStringLiteral("right"))};
    });
    // Here only "intrus" may be absent; the other four must be present once "result" is.
    f.result = optRecord<Result>(r, QStringLiteral("result"), [](const JsonReader &x) {
        return Result{x.string(QStringLiteral("winner")), x.string(QStringLiteral("by")),
                      x.string(QStringLiteral("civil")), x.optString(QStringLiteral("intrus")),
                      x.string(QStringLiteral("theme"))};
    });
    f.left = r.optNumber(QStringLiteral("left"));
    f.events = optList<Event>(r, QStringLiteral("events"), event);
    f.ranking = optStrings(r, QStringLiteral("ranking"));
    f.xp = r.optInteger(QStringLiteral("xp"));
    f.id = r.optString(QStringLiteral("id"));
    f.from = r.optInteger(QStringLiteral("from"));
    f.to = r.optInteger(QStringLiteral("to"));
    f.reaction = r.optString(QStringLiteral("reaction"));
    f.text = r.optString(QStringLiteral("text"));
    return f;
}

} // namespace

std::optional<Frame> decode(const QByteArray &bytes)
{
    const auto root = parseJson(bytes);
    if (!root)
        return std::nullopt;
    try {
        // A root with no "event" object fails inside this try too, so it gives none like any other
        // bad frame.
        return frame(JsonReader(JsonReader(*root).object(QStringLiteral("event"))));
    } catch (const DecodeError &) {
        return std::nullopt;
    }
}

} // namespace velmorra::IntruWire

/*
 * Keeps chat messages, reactions, read marks and known GIFs in four-part cooperation of three
 * tables. Message rows are read by one shared column list and one row reader, which leaves the
 * reactions empty; the queries that return messages then fetch those in a second step, for the
 * whole list at once. Row ids grow with each insert, so they serve as the order of time, and the
 * creation date is not used for sorting.
 */
#include "chat/MessageStore.h"

#include "base/Database.h"
#include "base/BatchReads.h"
#include "core/JsonReader.h"

#include <QJsonDocument>

namespace velmorra::server {

namespace {

// The order is a contract with read(), which takes the values by position. A column put anywhere
// but at the end shifts those positions, and one added at the end moves the two extra columns of
// conversations() from 10 and 11.
const QString Columns = QStringLiteral(
    "id, from_id, to_id, kind, text, game_id, room_code, media, created_at, read_at");

// Null for a message not yet read, and also for text that is no valid date.
std::optional<QDateTime> optionalDate(const QVariant &value)
{
    return value.isNull() ? std::nullopt : parseIsoDate(value.toString());
}

QByteArray encodeGif(const GifMedia &gif)
{
    return QJsonDocument(gif.toJson()).toJson(QJsonDocument::Compact);
}

// Stored by this store, so readable; a damaged row loses its GIF only.
std::optional<GifMedia> decodeGif(const QVariant &value)
{
    if (value.isNull())
        return std::nullopt;
    try {
        // Text that is not JSON gives an empty object here, not an error, so it is
        // GifMedia::fromJson that decides whether the media is usable.
        return GifMedia::fromJson(QJsonDocument::fromJson(value.toByteArray()).object());
    } catch (const DecodeError &) {
        return std::nullopt;
    }
}

} // namespace

// Creates what is absent and leaves existing tables as they are, so it can run at every start; a
// column added to a statement here would not reach a table that already exists.
MessageStore::MessageStore(Database &db) : m_db(db)
{
    m_db.run(QStringLiteral(
        "CREATE TABLE IF NOT EXISTS messages ("
        " id INTEGER PRIMARY KEY AUTOINCREMENT,"
        " from_id INTEGER NOT NULL REFERENCES users(id),"
        " to_id INTEGER NOT NULL REFERENCES users(id),"
        " kind TEXT NOT NULL,"
        " text TEXT NOT NULL,"
        " game_id TEXT,"
        " room_code TEXT,"
        " media TEXT,"
        " created_at TEXT NOT NULL,"
        " read_at TEXT)"));
    // Serves lookups by sender and receiver together, as thread() and markRead() make them; the
    // next index serves those by receiver alone.
    m_db.run(QStringLiteral("CREATE INDEX IF NOT EXISTS messages_pair ON messages (from_id, to_id, id)"));
    m_db.run(QStringLiteral("CREATE INDEX IF NOT EXISTS messages_to ON messages (to_id, id)"));
    // The key on message and user is what limits a player to one reaction per message, and
    // setReaction relies on it to detect a change. `seq` keeps the order of giving.
    m_db.run(QStringLiteral(
        "CREATE TABLE IF NOT EXISTS message_reactions ("
        " message_id INTEGER NOT NULL REFERENCES messages(id) ON DELETE CASCADE,"
        " user_id INTEGER NOT NULL REFERENCES users(id),"
        " emoji TEXT NOT NULL,"
        " seq INTEGER NOT NULL,"
        " PRIMARY KEY (message_id, user_id))"));
    m_db.run(QStringLiteral(
        "CREATE TABLE IF NOT EXISTS gif_media ("
        " id TEXT PRIMARY KEY,"
        " media TEXT NOT NULL)"));
}

// Expects next() to have moved to a row. An unreadable creation date becomes an invalid QDateTime
// instead of dropping the message.
MessageStore::Stored MessageStore::read(Rows &rows) const
{
    Stored m;
    m.id = rows.value(0).toLongLong();
    m.fromId = rows.value(1).toLongLong();
    m.toId = rows.value(2).toLongLong();
    m.kind = rows.value(3).toString();
    m.text = rows.value(4).toString();
    m.gameId = optionalText(rows.value(5));
    m.roomCode = optionalText(rows.value(6));
    m.media = decodeGif(rows.value(7));
    m.date = parseIsoDate(rows.value(8).toString()).value_or(QDateTime());
    m.readAt = optionalDate(rows.value(9));
    return m;
}

MessageStore::Stored MessageStore::add(Stored message)
{
    auto rows = m_db.run(
        QStringLiteral("INSERT INTO messages (from_id, to_id, kind, text, game_id, room_code, media, created_at)"
                       " VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
        {message.fromId, message.toId, message.kind, message.text, nullableText(message.gameId),
         nullableText(message.roomCode), message.media ? QVariant(encodeGif(*message.media)) : QVariant(),
         formatIsoDate(message.date)});
    message.id = rows.lastInsertId().toLongLong();
    // A new message starts unread and without reactions whatever the caller filled in, matching
    // the row just written, where read_at is left null.
    message.readAt.reset();
    message.reactions.clear();
    return message;
}

std::optional<MessageStore::Stored> MessageStore::find(qint64 messageId) const
{
    // The inner scope releases the first query's rows before the reactions are queried.
    std::optional<Stored> found;
    {
        auto rows = m_db.run(QStringLiteral("SELECT ") + Columns + QStringLiteral(" FROM messages WHERE id = ?"),
                             {messageId});
        if (rows.next())
            found = read(rows);
    }
    if (found)
        found->reactions = reactionsOf(found->id);
    return found;
}

QList<MessageStore::Stored> MessageStore::thread(qint64 a, qint64 b) const
{
    QList<Stored> out;
    {
        // Sorting downwards makes LIMIT keep the newest; prepending then restores the oldest
        // first. With ids 1 to 250 between the two, the result runs from 51 to 250.
        auto rows = m_db.run(QStringLiteral("SELECT ") + Columns
                                 + QStringLiteral(" FROM messages WHERE (from_id = ? AND to_id = ?)"
                                                  " OR (from_id = ? AND to_id = ?) ORDER BY id DESC LIMIT ?"),
                             {a, b, b, a, ThreadLength});
        while (rows.next())
            out.prepend(read(rows));
    }
    QList<qint64> ids;
    for (const auto &message : std::as_const(out))
        ids.append(message.id);
    // One query for the whole thread, not one per message; value() gives an empty list for a
    // message that has none.
    const auto reactions = reactionsOf(ids);
    for (auto &message : out)
        message.reactions = reactions.value(message.id);
    return out;
}

// Rows already read are left out, so their first read time stays and a repeated call returns 0.
int MessageStore::markRead(qint64 reader, qint64 from, const QDateTime &at)
{
    return m_db
        .run(QStringLiteral("UPDATE messages SET read_at = ? WHERE to_id = ? AND from_id = ? AND read_at IS NULL"),
             {formatIsoDate(at), reader, from})
        .numRowsAffected();
}

// `seq` is one more than the highest in the whole table. If A reacted with 1 and B with 2, a
// change by A gets 3 and the order becomes B, A. Removing a reaction that is not there changes
// nothing.
void MessageStore::setReaction(qint64 messageId, qint64 userId, const std::optional<QString> &emoji)
{
    if (!emoji) {
        m_db.run(QStringLiteral("DELETE FROM message_reactions WHERE message_id = ? AND user_id = ?"),
                 {messageId, userId});
        return;
    }
    // A changed reaction moves to the end, as a new one would.
    m_db.run(QStringLiteral("INSERT INTO message_reactions (message_id, user_id, emoji, seq)"
                            " VALUES (?, ?, ?, (SELECT COALESCE(MAX(seq), 0) + 1 FROM message_reactions))"
                            " ON CONFLICT(message_id, user_id) DO UPDATE SET emoji = excluded.emoji,"
                            " seq = excluded.seq"),
             {messageId, userId, *emoji});
}

QList<MessageStore::Reaction> MessageStore::reactionsOf(qint64 messageId) const
{
    return reactionsOf(QList<qint64>{messageId}).value(messageId);
}

// The ids travel as one JSON value that json_each unfolds, so the statement stays the same for any
// number of them. Sorting by `seq` before grouping gives each message its reactions in order.
QHash<qint64, QList<MessageStore::Reaction>> MessageStore::reactionsOf(const QList<qint64> &messageIds) const
{
    auto rows = m_db.run(QStringLiteral("SELECT message_id, user_id, emoji FROM message_reactions"
                                        " WHERE message_id IN (SELECT value FROM json_each(?)) ORDER BY seq"),
                         {idList(messageIds)});
    QHash<qint64, QList<Reaction>> out;
    while (rows.next())
        out[rows.value(0).toLongLong()].append({rows.value(1).toLongLong(), rows.value(2).toString()});
    return out;
}

QList<MessageStore::Conversation> MessageStore::conversations(qint64 userId) const
{
    QList<Conversation> out;
    {
        // The innermost query names the other player of each message sent or received, grouping
        // keeps the highest id per player, and the join fetches that message. For user 7 with 10
        // (7 to 3), 11 (7 to 5) and 12 (3 to 7), it yields 12 for player 3, then 11 for player 5.
        // Unread counts only what the other sent, so player 5 has 0. The user's id is bound three
        // times: for the count, as sender and as receiver.
        auto rows = m_db.run(
            QStringLiteral("SELECT ") + Columns + QStringLiteral(", other, unread FROM messages"
                           " JOIN (SELECT other, MAX(id) AS last_id,"
                           "  (SELECT COUNT(*) FROM messages u WHERE u.from_id = other AND u.to_id = ?"
                           "   AND u.read_at IS NULL) AS unread"
                           "  FROM (SELECT to_id AS other, id FROM messages WHERE from_id = ?"
                           "   UNION ALL SELECT from_id AS other, id FROM messages WHERE to_id = ?)"
                           "  GROUP BY other) ON id = last_id"
                           " ORDER BY id DESC"),
            {userId, userId, userId});
        while (rows.next()) {
            Conversation c;
            c.last = read(rows);
            // Columns 10 and 11 follow the ten that read() takes.
            c.otherId = rows.value(10).toLongLong();
            c.unread = rows.value(11).toInt();
            out.append(c);
        }
    }
    QList<qint64> lastIds;
    for (const auto &c : std::as_const(out))
        lastIds.append(c.last.id);
    const auto reactions = reactionsOf(lastIds);
    for (auto &c : out)
        c.last.reactions = reactions.value(c.last.id);
    return out;
}

// UNION, unlike the UNION ALL above, drops duplicates, so a partner appears once however many
// messages went either way.
QList<qint64> MessageStore::partnersOf(qint64 userId) const
{
    auto rows = m_db.run(QStringLiteral("SELECT to_id FROM messages WHERE from_id = ?"
                                        " UNION SELECT from_id FROM messages WHERE to_id = ?"),
                         {userId, userId});
    QList<qint64> partners;
    while (rows.next())
        partners << rows.value(0).toLongLong();
    return partners;
}

// Adds the GIF or refreshes its media under the same id; when the stored media is already equal,
// the condition leaves the row unwritten.
void MessageStore::rememberGif(const GifMedia &gif)
{
    m_db.run(QStringLiteral("INSERT INTO gif_media (id, media) VALUES (?, ?)"
                            " ON CONFLICT(id) DO UPDATE SET media = excluded.media WHERE media IS NOT excluded.media"),
             {gif.id, encodeGif(gif)});
}

// Finds what rememberGif kept; an id never remembered and media that no longer decodes both give
// nullopt.
std::optional<GifMedia> MessageStore::gif(const QString &gifId) const
{
    auto rows = m_db.run(QStringLiteral("SELECT media FROM gif_media WHERE id = ?"), {gifId});
    return rows.next() ? decodeGif(rows.value(0)) : std::nullopt;
}

} // namespace velmorra::server

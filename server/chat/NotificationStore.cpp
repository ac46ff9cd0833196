/*
 * Keeps notifications in one SQL table and maps its rows to and from the wire form. The optional
 * room and game are spread over two nullable columns by add() and put together again by list().
 * Every query on existing rows is scoped by the owner's id, so a call for one player can't read or
 * change another's.
 */
#include "chat/NotificationStore.h"

#include "base/Database.h"
#include "core/JsonReader.h"

namespace velmorra::server {

NotificationStore::NotificationStore(Database &db) : m_db(db)
{
    // Runs at each construction but leaves an existing table as it is, so a column changed here
    // does not reach a database already created. AUTOINCREMENT never gives an id twice, even after
    // a clear, so a higher id is always a later notification.
    m_db.run(QStringLiteral(
        "CREATE TABLE IF NOT EXISTS notifications ("
        " id INTEGER PRIMARY KEY AUTOINCREMENT,"
        " user_id INTEGER NOT NULL REFERENCES users(id),"
        " kind TEXT NOT NULL,"
        " from_id INTEGER REFERENCES users(id),"
        " title TEXT NOT NULL,"
        " body TEXT NOT NULL,"
        " room_code TEXT,"
        " game_id TEXT,"
        " created_at TEXT NOT NULL,"
        " read INTEGER NOT NULL DEFAULT 0)"));
    // Matches the filter and the order of list(), so a player's newest rows can be found without a
    // sort.
    m_db.run(QStringLiteral("CREATE INDEX IF NOT EXISTS notifications_user ON notifications (user_id, id)"));
}

Wire::NotificationDTO NotificationStore::add(qint64 userId, std::optional<qint64> fromId, Wire::NotificationDTO dto)
{
    // Without data, both columns are written from empty options.
    const auto data = dto.data.value_or(Wire::NotificationDTO::Extra{});
    // An invalid QVariant binds as NULL, which is how a notification without a sender is stored.
    auto rows = m_db.run(QStringLiteral("INSERT INTO notifications"
                                        " (user_id, kind, from_id, title, body, room_code, game_id, created_at)"
                                        " VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                         {userId, dto.kind, fromId ? QVariant(*fromId) : QVariant(), dto.title, dto.body,
                          nullableText(data.roomCode), nullableText(data.gameId), formatIsoDate(dto.date)});
    // Completes the caller's copy with what the insert decided, which saves reading the row back.
    // The read flag is not among the inserted columns; false matches the column's default of 0.
    dto.id = QString::number(rows.lastInsertId().toLongLong());
    dto.fromId = fromId ? std::optional(QString::number(*fromId)) : std::nullopt;
    dto.read = false;
    return dto;
}

QList<NotificationStore::Stored> NotificationStore::list(qint64 userId) const
{
    // Ordered by id and not by date, so notifications created at the same instant still have a
    // fixed order.
    auto rows = m_db.run(QStringLiteral("SELECT id, kind, from_id, title, body, room_code, game_id, created_at, read"
                                        " FROM notifications WHERE user_id = ? ORDER BY id DESC LIMIT ?"),
                         {userId, ListLength});
    QList<Stored> out;
    while (rows.next()) {
        Stored s;
        s.userId = userId;
        // The null test is needed because a null value converts to 0, which would look like a
        // sender's id.
        if (!rows.value(2).isNull())
            s.fromId = rows.value(2).toLongLong();
        auto &dto = s.dto;
        dto.id = rows.value(0).toString();
        dto.kind = rows.value(1).toString();
        dto.fromId = s.fromId ? std::optional(QString::number(*s.fromId)) : std::nullopt;
        dto.title = rows.value(3).toString();
        dto.body = rows.value(4).toString();
        const Wire::NotificationDTO::Extra data{optionalText(rows.value(5)), optionalText(rows.value(6))};
        // One of the two is enough to give the notification data; with neither, it stays unset as
        // it was when added.
        if (data.roomCode || data.gameId)
            dto.data = data;
        // A date that can't be parsed becomes an invalid QDateTime, and the row is still listed.
        dto.date = parseIsoDate(rows.value(7).toString()).value_or(QDateTime());
        dto.read = rows.value(8).toBool();
        out.append(s);
    }
    return out;
}

void NotificationStore::markRead(qint64 userId, qint64 notificationId)
{
    // An id that belongs to another player matches no row, so nothing changes and no error is
    // raised.
    m_db.run(QStringLiteral("UPDATE notifications SET read = 1 WHERE id = ? AND user_id = ?"),
             {notificationId, userId});
}

void NotificationStore::markAllRead(qint64 userId)
{
    // Covers every row of the player, including those beyond the length of the list.
    m_db.run(QStringLiteral("UPDATE notifications SET read = 1 WHERE user_id = ?"), {userId});
}

void NotificationStore::clear(qint64 userId)
{
    m_db.run(QStringLiteral("DELETE FROM notifications WHERE user_id = ?"), {userId});
}

} // namespace velmorra::server

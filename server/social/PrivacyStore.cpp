/*
 * Keeps one row of privacy switches per player in the database, with a bounded cache in front of
 * it. A load answers from the cache or reads the row and remembers it; a save writes the row and
 * drops the cached copy, so the next load reads what was written. A player gets a row only at
 * their first save, and until then the defaults stand in for it.
 */
#include "social/PrivacyStore.h"

#include "base/BatchReads.h"
#include "base/Database.h"

namespace velmorra::server {

PrivacyStore::PrivacyStore(Database &db) : m_db(db)
{
    m_db.run(QStringLiteral(
        "CREATE TABLE IF NOT EXISTS privacy ("
        " user_id INTEGER PRIMARY KEY REFERENCES users(id),"
        " searchable INTEGER NOT NULL,"
        " accept_requests INTEGER NOT NULL,"
        " show_online INTEGER NOT NULL,"
        " notify_invites INTEGER NOT NULL,"
        " notify_messages INTEGER NOT NULL,"
        " notify_friends INTEGER NOT NULL,"
        " read_receipts INTEGER NOT NULL)"));
}

Wire::PrivacyBody PrivacyStore::load(qint64 userId) const
{
    // The cache owns the object and may evict it at a later insert, so the caller gets a copy and
    // never the pointer.
    if (const auto *kept = m_kept.object(userId))
        return *kept;
    const auto settings = read(userId);
    remember(m_db, m_kept, userId, settings);
    return settings;
}

Wire::PrivacyBody PrivacyStore::read(qint64 userId) const
{
    // The values below are taken by position: a column added or moved here must be moved in the
    // same way in the reads that follow.
    auto q = m_db.run(QStringLiteral(
                          "SELECT searchable, accept_requests, show_online, notify_invites, notify_messages,"
                          " notify_friends, read_receipts FROM privacy WHERE user_id = ?"),
                      {userId});
    // No row means the player never saved. The read receipts switch is optional in the wire type,
    // so it is set by name here to keep the promise that load fills it in.
    if (!q.next())
        return Wire::PrivacyBody{.readReceipts = true};
    return Wire::PrivacyBody{
        .searchable = q.value(0).toBool(),
        .acceptRequests = q.value(1).toBool(),
        .showOnline = q.value(2).toBool(),
        .notifyInvites = q.value(3).toBool(),
        .notifyMessages = q.value(4).toBool(),
        .notifyFriends = q.value(5).toBool(),
        .readReceipts = q.value(6).toBool(),
    };
}

void PrivacyStore::save(qint64 userId, const Wire::PrivacyBody &settings)
{
    // A body without read receipts keeps the present value: with false stored and nothing sent,
    // false is written again. This has to be read before the write, and the dereference relies on
    // load always setting the switch.
    const bool readReceipts = settings.readReceipts.value_or(*load(userId).readReceipts);
    m_db.run(QStringLiteral(
                 "INSERT INTO privacy (user_id, searchable, accept_requests, show_online, notify_invites,"
                 " notify_messages, notify_friends, read_receipts) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"
                 " ON CONFLICT(user_id) DO UPDATE SET searchable = excluded.searchable,"
                 " accept_requests = excluded.accept_requests, show_online = excluded.show_online,"
                 " notify_invites = excluded.notify_invites, notify_messages = excluded.notify_messages,"
                 " notify_friends = excluded.notify_friends, read_receipts = excluded.read_receipts"),
             {userId, settings.searchable, settings.acceptRequests, settings.showOnline, settings.notifyInvites,
              settings.notifyMessages, settings.notifyFriends, readReceipts});
    // Dropped rather than replaced, so the next load takes its values from the table.
    m_kept.remove(userId);
}

} // namespace velmorra::server

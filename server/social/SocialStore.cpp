/*
 * Keeps the social graph in SQL tables and answers questions about it from one user's side. A
 * friendship is two mirrored rows, written and deleted together, so a lookup by user_id alone
 * finds it from either side. A request or a block is one directed row, so questions about both
 * directions test both columns. Reads turn rows into ids or small structs through the helpers, and
 * writes that touch several tables run in one transaction. Blocked sets are also kept in memory,
 * so any change to the blocks table must drop the sets of both users.
 */
#include "social/SocialStore.h"

#include "base/BatchReads.h"
#include "base/Database.h"
#include "core/JsonReader.h"
#include "core/TextFold.h"

namespace velmorra::server {

namespace {

// Ids linked to ? by a block in either direction; bind the user twice.
const QString BlockedEitherWay = QStringLiteral(
    "SELECT blocked_id FROM blocks WHERE blocker_id = ? UNION SELECT blocker_id FROM blocks WHERE blocked_id = ?");

// Text that does not parse gives an invalid QDateTime, so one bad date does not lose the row it
// stands in.
QDateTime storedDate(const QVariant &value)
{
    return parseIsoDate(value.toString()).value_or(QDateTime());
}

// Reads the first column only, in the order the query gave, so the sorting is left to the SQL.
QList<qint64> ids(Rows rows)
{
    QList<qint64> out;
    while (rows.next())
        out << rows.value(0).toLongLong();
    return out;
}

// The query must select the other user's id first and the date second, whichever side of the
// request that user is on.
QList<SocialStore::Request> requests(Rows rows)
{
    QList<SocialStore::Request> out;
    while (rows.next())
        out.append({rows.value(0).toLongLong(), storedDate(rows.value(1))});
    return out;
}

} // namespace

// Each statement has IF NOT EXISTS, so a later start leaves tables and rows as they are. The
// composite primary keys allow one row per ordered pair, which the INSERT OR IGNORE statements
// below rely on.
SocialStore::SocialStore(Database &db) : m_db(db)
{
    m_db.run(QStringLiteral(
        "CREATE TABLE IF NOT EXISTS friendships ("
        " user_id INTEGER NOT NULL REFERENCES users(id),"
        " friend_id INTEGER NOT NULL REFERENCES users(id),"
        " since TEXT NOT NULL,"
        " PRIMARY KEY (user_id, friend_id))"));
    m_db.run(QStringLiteral(
        "CREATE TABLE IF NOT EXISTS friend_requests ("
        " from_id INTEGER NOT NULL REFERENCES users(id),"
        " to_id INTEGER NOT NULL REFERENCES users(id),"
        " created_at TEXT NOT NULL,"
        " declined INTEGER NOT NULL DEFAULT 0,"
        " PRIMARY KEY (from_id, to_id))"));
    // The primary key starts with from_id and does not help a search by to_id alone, which the
    // received list makes.
    m_db.run(QStringLiteral("CREATE INDEX IF NOT EXISTS friend_requests_to ON friend_requests (to_id)"));
    m_db.run(QStringLiteral(
        "CREATE TABLE IF NOT EXISTS blocks ("
        " blocker_id INTEGER NOT NULL REFERENCES users(id),"
        " blocked_id INTEGER NOT NULL REFERENCES users(id),"
        " created_at TEXT NOT NULL,"
        " PRIMARY KEY (blocker_id, blocked_id))"));
    // Serves the second half of BlockedEitherWay, which searches by blocked_id, the second column
    // of the primary key.
    m_db.run(QStringLiteral("CREATE INDEX IF NOT EXISTS blocks_blocked ON blocks (blocked_id)"));
    // No uniqueness on the pair here: reporting the same player twice stores two rows.
    m_db.run(QStringLiteral(
        "CREATE TABLE IF NOT EXISTS reports ("
        " id INTEGER PRIMARY KEY AUTOINCREMENT,"
        " reporter_id INTEGER NOT NULL REFERENCES users(id),"
        " user_id INTEGER NOT NULL REFERENCES users(id),"
        " created_at TEXT NOT NULL)"));
    m_db.run(QStringLiteral(
        "CREATE TABLE IF NOT EXISTS feed ("
        " id INTEGER PRIMARY KEY AUTOINCREMENT,"
        " actor_id INTEGER NOT NULL REFERENCES users(id),"
        " other_id INTEGER NOT NULL REFERENCES users(id),"
        " created_at TEXT NOT NULL)"));
    m_db.run(QStringLiteral("CREATE INDEX IF NOT EXISTS feed_actor ON feed (actor_id)"));
    m_db.run(QStringLiteral(
        "CREATE TABLE IF NOT EXISTS feed_reactions ("
        " feed_id INTEGER NOT NULL REFERENCES feed(id),"
        " user_id INTEGER NOT NULL REFERENCES users(id),"
        " PRIMARY KEY (feed_id, user_id))"));
}

QList<qint64> SocialStore::friendsOf(qint64 userId) const
{
    return ids(m_db.run(QStringLiteral("SELECT friend_id FROM friendships WHERE user_id = ? ORDER BY since, friend_id"),
                        {userId}));
}

// One direction is enough to ask, as befriend and unfriend write and delete both rows together.
bool SocialStore::areFriends(qint64 a, qint64 b) const
{
    return m_db.run(QStringLiteral("SELECT 1 FROM friendships WHERE user_id = ? AND friend_id = ?"), {a, b}).next();
}

// Joins the two friend lists on the friend they share. With friends 2, 5, 7 for a and 5, 7, 9 for
// b, the rows for 5 and 7 match and the count is 2.
int SocialStore::mutualFriends(qint64 a, qint64 b) const
{
    auto q = m_db.run(QStringLiteral(
                          "SELECT COUNT(*) FROM friendships x JOIN friendships y ON x.friend_id = y.friend_id"
                          " WHERE x.user_id = ? AND y.user_id = ?"),
                      {a, b});
    return q.next() ? q.value(0).toInt() : 0;
}

// For a = 3 and b = 8 this stores friendships (3, 8) and (8, 3), and feed entries with actor 3 and
// actor 8, so friends of either side have an entry to see. One transaction keeps a request from
// vanishing without the friendship that replaces it.
void SocialStore::befriend(qint64 a, qint64 b, const QDateTime &at)
{
    const auto date = formatIsoDate(at);
    m_db.transaction([&] {
        m_db.run(QStringLiteral("DELETE FROM friend_requests WHERE (from_id = ? AND to_id = ?) OR (from_id = ? AND to_id = ?)"),
                 {a, b, b, a});
        // Existing rows are ignored and keep their first date. The feed insert below has no such
        // guard and adds its two entries on each call.
        m_db.run(QStringLiteral("INSERT OR IGNORE INTO friendships (user_id, friend_id, since) VALUES (?, ?, ?), (?, ?, ?)"),
                 {a, b, date, b, a, date});
        m_db.run(QStringLiteral("INSERT INTO feed (actor_id, other_id, created_at) VALUES (?, ?, ?), (?, ?, ?)"),
                 {a, b, date, b, a, date});
    });
}

// A single statement removes both mirrored rows. It changes nothing when the two are not friends.
void SocialStore::unfriend(qint64 a, qint64 b)
{
    m_db.run(QStringLiteral("DELETE FROM friendships WHERE (user_id = ? AND friend_id = ?) OR (user_id = ? AND friend_id = ?)"),
             {a, b, b, a});
}

// Looks at one direction only: a request from `to` back to `from` is another row and needs its own
// call.
SocialStore::RequestState SocialStore::requestState(qint64 from, qint64 to) const
{
    auto q = m_db.run(QStringLiteral("SELECT declined FROM friend_requests WHERE from_id = ? AND to_id = ?"), {from, to});
    if (!q.next())
        return RequestState::None;
    return q.value(0).toBool() ? RequestState::Declined : RequestState::Pending;
}

QList<SocialStore::Request> SocialStore::received(qint64 userId) const
{
    return requests(m_db.run(QStringLiteral("SELECT from_id, created_at FROM friend_requests"
                                            " WHERE to_id = ? AND declined = 0 ORDER BY created_at DESC, from_id"),
                             {userId}));
}

QList<SocialStore::Request> SocialStore::sent(qint64 userId) const
{
    return requests(m_db.run(QStringLiteral("SELECT to_id, created_at FROM friend_requests"
                                            " WHERE from_id = ? ORDER BY created_at DESC, to_id"),
                             {userId}));
}

// UNION gives an id once even when the two users have asked each other. Only the first half tests
// the declined flag, because a declined request leaves the receiver's list but stays in the
// sender's.
QList<qint64> SocialStore::requestListersOf(qint64 userId) const
{
    QList<qint64> ids;
    for (auto q = m_db.run(QStringLiteral("SELECT to_id FROM friend_requests WHERE from_id = ? AND declined = 0"
                                          " UNION SELECT from_id FROM friend_requests WHERE to_id = ?"),
                           {userId, userId});
         q.next();)
        ids << q.value(0).toLongLong();
    return ids;
}

// When a row for this pair and direction exists, it stays untouched with its date and its declined
// flag. Asking again therefore does not bring a declined request back to the receiver.
void SocialStore::addRequest(qint64 from, qint64 to, const QDateTime &at)
{
    m_db.run(QStringLiteral("INSERT OR IGNORE INTO friend_requests (from_id, to_id, created_at) VALUES (?, ?, ?)"),
             {from, to, formatIsoDate(at)});
}

void SocialStore::withdrawRequest(qint64 from, qint64 to)
{
    m_db.run(QStringLiteral("DELETE FROM friend_requests WHERE from_id = ? AND to_id = ?"), {from, to});
}

// The test on declined = 0 makes a second decline change no row, so only the call that really
// declined a request returns true.
bool SocialStore::decline(qint64 from, qint64 to)
{
    return m_db.run(QStringLiteral("UPDATE friend_requests SET declined = 1 WHERE from_id = ? AND to_id = ? AND declined = 0"),
                    {from, to})
               .numRowsAffected()
           > 0;
}

void SocialStore::declineAll(qint64 to)
{
    m_db.run(QStringLiteral("UPDATE friend_requests SET declined = 1 WHERE to_id = ?"), {to});
}

// Tells who made the block, which the kept sets cannot, as they merge both directions.
bool SocialStore::hasBlocked(qint64 blocker, qint64 blocked) const
{
    return m_db.run(QStringLiteral("SELECT 1 FROM blocks WHERE blocker_id = ? AND blocked_id = ?"), {blocker, blocked})
        .next();
}

// The relation is symmetric, so the set of a alone decides. Checking one a against many b costs a
// single query while that set is kept.
bool SocialStore::eitherBlocked(qint64 a, qint64 b) const
{
    return blockedEitherWay(a).contains(b);
}

// Returns a copy, because the cache owns its object and may delete it when another set comes in.
// An empty set is a valid answer and is handed to the cache like any other.
QSet<qint64> SocialStore::blockedEitherWay(qint64 userId) const
{
    if (const auto *kept = m_blockedEitherWay.object(userId))
        return *kept;
    QSet<qint64> out;
    for (auto rows = m_db.run(BlockedEitherWay, {userId, userId}); rows.next();)
        out.insert(rows.value(0).toLongLong());
    remember(m_db, m_blockedEitherWay, userId, out);
    return out;
}

QList<qint64> SocialStore::blockedBy(qint64 blocker) const
{
    return ids(m_db.run(QStringLiteral("SELECT blocked_id FROM blocks WHERE blocker_id = ? ORDER BY created_at DESC, blocked_id"),
                        {blocker}));
}

// The block, the end of the friendship and the removal of requests are committed together, so no
// reader finds a blocked pair that are still friends. A repeated block keeps the first date.
void SocialStore::block(qint64 blocker, qint64 blocked, const QDateTime &at)
{
    m_db.transaction([&] {
        m_db.run(QStringLiteral("INSERT OR IGNORE INTO blocks (blocker_id, blocked_id, created_at) VALUES (?, ?, ?)"),
                 {blocker, blocked, formatIsoDate(at)});
        unfriend(blocker, blocked);
        m_db.run(QStringLiteral("DELETE FROM friend_requests WHERE (from_id = ? AND to_id = ?) OR (from_id = ? AND to_id = ?)"),
                 {blocker, blocked, blocked, blocker});
    });
    // Both sides' kept sets are read again when next asked.
    m_blockedEitherWay.remove(blocker);
    m_blockedEitherWay.remove(blocked);
}

void SocialStore::unblock(qint64 blocker, qint64 blocked)
{
    m_db.run(QStringLiteral("DELETE FROM blocks WHERE blocker_id = ? AND blocked_id = ?"), {blocker, blocked});
    // A block the other way may still hold: both sets are read again.
    m_blockedEitherWay.remove(blocker);
    m_blockedEitherWay.remove(blocked);
}

void SocialStore::report(qint64 reporter, qint64 userId, const QDateTime &at)
{
    m_db.run(QStringLiteral("INSERT INTO reports (reporter_id, user_id, created_at) VALUES (?, ?, ?)"),
             {reporter, userId, formatIsoDate(at)});
}

namespace {

// Ends inside the WHERE clause, so callers can append another AND or an ORDER BY. It takes the
// viewer four times: for the viewer's own reaction, for the friend list and twice for the blocks.
// BlockedEitherWay must stay defined above it, since both strings are built at start-up in the
// order they stand in this file. The actor needs no block test, as blocking ends the friendship
// that lets the entry in.
const QString FeedColumns = QStringLiteral(
    "SELECT f.id, f.actor_id, f.other_id, f.created_at,"
    " (SELECT COUNT(*) FROM feed_reactions r WHERE r.feed_id = f.id),"
    " EXISTS (SELECT 1 FROM feed_reactions r WHERE r.feed_id = f.id AND r.user_id = ?)"
    " FROM feed f"
    " WHERE f.actor_id IN (SELECT friend_id FROM friendships WHERE user_id = ?)"
    " AND f.other_id NOT IN (") + BlockedEitherWay + QStringLiteral(")");

// The column numbers follow the SELECT list of FeedColumns; change both together.
SocialStore::FeedEntry feedEntry(const Rows &q)
{
    return {q.value(0).toLongLong(), q.value(1).toLongLong(), q.value(2).toLongLong(),
            storedDate(q.value(3)), q.value(4).toInt(), q.value(5).toBool()};
}

} // namespace

// Ids grow with each insert, so sorting by id gives the newest first without comparing dates.
QList<SocialStore::FeedEntry> SocialStore::feedFor(qint64 viewer) const
{
    auto q = m_db.run(FeedColumns + QStringLiteral(" ORDER BY f.id DESC LIMIT ?"),
                      {viewer, viewer, viewer, viewer, FeedLength});
    QList<FeedEntry> out;
    while (q.next())
        out.append(feedEntry(q));
    return out;
}

// Uses the same filter as the list, so an entry the viewer may not see gives none, just like an
// unknown id.
std::optional<SocialStore::FeedEntry> SocialStore::feedEntryFor(qint64 viewer, qint64 entryId) const
{
    auto q = m_db.run(FeedColumns + QStringLiteral(" AND f.id = ?"), {viewer, viewer, viewer, viewer, entryId});
    if (!q.next())
        return std::nullopt;
    return feedEntry(q);
}

// Deletes first and lets the number of removed rows tell whether there was a reaction; only when
// there was none is one inserted. Calling it twice restores the first state.
void SocialStore::toggleReaction(qint64 viewer, qint64 entryId)
{
    m_db.transaction([&] {
        const auto removed = m_db.run(QStringLiteral("DELETE FROM feed_reactions WHERE feed_id = ? AND user_id = ?"),
                                      {entryId, viewer})
                                 .numRowsAffected();
        if (removed == 0)
            m_db.run(QStringLiteral("INSERT INTO feed_reactions (feed_id, user_id) VALUES (?, ?)"), {entryId, viewer});
    });
}

// Walks from the user to each friend x, then to that friend's friends y. If user 1 has friends 2
// and 3 and both know 4, player 4 comes out of two rows and gets mutual = 2. The user is excluded
// by id, since every friendship also leads back. Requests count whether declined or not. The
// user's id is bound seven times before the limit, in the order of the placeholders.
QList<SocialStore::Suggestion> SocialStore::friendsOfFriends(qint64 userId, int limit) const
{
    auto q = m_db.run(QStringLiteral(
                          "SELECT y.friend_id, COUNT(*) AS mutual FROM friendships x"
                          " JOIN friendships y ON y.user_id = x.friend_id"
                          " WHERE x.user_id = ? AND y.friend_id <> ?"
                          " AND y.friend_id NOT IN (SELECT friend_id FROM friendships WHERE user_id = ?)"
                          " AND y.friend_id NOT IN (SELECT to_id FROM friend_requests WHERE from_id = ?"
                          "  UNION SELECT from_id FROM friend_requests WHERE to_id = ?)"
                          " AND y.friend_id NOT IN (") + BlockedEitherWay + QStringLiteral(")"
                          " GROUP BY y.friend_id ORDER BY mutual DESC, y.friend_id LIMIT ?"),
                      {userId, userId, userId, userId, userId, userId, userId, limit});
    QList<Suggestion> out;
    while (q.next())
        out.append({q.value(0).toLongLong(), q.value(1).toInt()});
    return out;
}

// The folded name is computed once per read and kept with the player, so a search need not fold
// every pseudo again.
QList<SocialStore::Player> SocialStore::players() const
{
    return m_players.get(m_db, [this] {
        auto q = m_db.run(QStringLiteral("SELECT id, pseudo FROM users ORDER BY id"));
        QList<Player> out;
        while (q.next()) {
            const auto pseudo = q.value(1).toString();
            out.append({q.value(0).toLongLong(), pseudo, folded(pseudo)});
        }
        return out;
    });
}

} // namespace velmorra::server

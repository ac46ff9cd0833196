/*
 * Stores, for each account and place, the time of the last sign-in and the failures since. Only
 * signedIn creates rows, and it also prunes the account's older ones; find and setFailures work on
 * rows already there.
 */
#include "accounts/SignInPlaces.h"

#include "base/Database.h"

namespace velmorra::server {

namespace {

// SQLite's integers are signed: a key keeps its 64 bits as one.
qint64 column(quint64 key)
{
    // The largest key is stored as -1. Writes and lookups both convert here, so equal keys still
    // match.
    return qint64(key);
}

} // namespace

SignInPlaces::SignInPlaces(Database &db) : m_db(db)
{
    m_db.run(QStringLiteral(
        "CREATE TABLE IF NOT EXISTS sign_in_places ("
        " account INTEGER NOT NULL,"
        " place INTEGER NOT NULL,"
        " signed_in_at INTEGER NOT NULL,"
        " failures INTEGER NOT NULL DEFAULT 0,"
        " failed_at INTEGER NOT NULL DEFAULT 0,"
        " PRIMARY KEY (account, place)) WITHOUT ROWID"));
}

std::optional<SignInPlaces::Failures> SignInPlaces::find(quint64 account, quint64 place, qint64 since) const
{
    auto q = m_db.run(QStringLiteral("SELECT failures, failed_at FROM sign_in_places"
                                     " WHERE account = ? AND place = ? AND signed_in_at > ?"),
                      {column(account), column(place), since});
    // No row means an unknown or too old place, which differs from a known one with a count of 0.
    if (!q.next())
        return std::nullopt;
    return Failures{q.value(0).toInt(), q.value(1).toLongLong()};
}

void SignInPlaces::setFailures(quint64 account, quint64 place, const Failures &failures)
{
    // A plain UPDATE: for a place without a row it changes nothing, so failures never make a place
    // known.
    m_db.run(QStringLiteral("UPDATE sign_in_places SET failures = ?, failed_at = ? WHERE account = ? AND place = ?"),
             {failures.count, failures.last, column(account), column(place)});
}

void SignInPlaces::signedIn(quint64 account, quint64 place, qint64 at, qint64 since)
{
    // The new row and the pruning go in together. The limit is 7 because the current place is left
    // out of the count: with 8 other recent places, the 7 latest stay and the oldest goes, leaving
    // 8 in all.
    m_db.transaction([&] {
        m_db.run(QStringLiteral("INSERT INTO sign_in_places (account, place, signed_in_at) VALUES (?, ?, ?)"
                                " ON CONFLICT (account, place) DO UPDATE"
                                " SET signed_in_at = excluded.signed_in_at, failures = 0, failed_at = 0"),
                 {column(account), column(place), at});
        // The place just signed in at stays whatever the others' times.
        m_db.run(QStringLiteral("DELETE FROM sign_in_places WHERE account = ? AND place != ?"
                                " AND (signed_in_at <= ? OR place NOT IN (SELECT place FROM sign_in_places"
                                " WHERE account = ? AND place != ? ORDER BY signed_in_at DESC LIMIT ?))"),
                 {column(account), column(place), since, column(account), column(place), MostPerAccount - 1});
    });
}

} // namespace velmorra::server

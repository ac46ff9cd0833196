/*
 * Keeps photos in the avatars table, one row per user, each read back with the tag computed when
 * it was written.
 */
#include "accounts/AvatarPhotoStore.h"

#include "base/Database.h"

#include <QCryptographicHash>

namespace velmorra::server {

AvatarPhotoStore::AvatarPhotoStore(Database &db) : m_db(db)
{
    m_db.run(QStringLiteral(
        "CREATE TABLE IF NOT EXISTS avatars ("
        " user_id INTEGER PRIMARY KEY REFERENCES users(id),"
        " jpeg BLOB NOT NULL,"
        " etag TEXT NOT NULL)"));
}

std::optional<AvatarPhotoStore::Photo> AvatarPhotoStore::find(qint64 userId) const
{
    auto q = m_db.run(QStringLiteral("SELECT jpeg, etag FROM avatars WHERE user_id = ?"), {userId});
    if (!q.next())
        return std::nullopt;
    return Photo{q.value(0).toByteArray(), q.value(1).toString()};
}

// SHA-256 gives 64 hex digits, of which the tag keeps the first 32.
void AvatarPhotoStore::put(qint64 userId, const QByteArray &jpeg)
{
    // The tag is the content's hash: the same bytes always get the same tag.
    const auto etag = QString::fromLatin1(QCryptographicHash::hash(jpeg, QCryptographicHash::Sha256).toHex().left(32));
    // A second photo replaces bytes and tag in one statement, so the old tag is not left on the
    // new bytes.
    m_db.run(QStringLiteral("INSERT INTO avatars (user_id, jpeg, etag) VALUES (?, ?, ?)"
                            " ON CONFLICT(user_id) DO UPDATE SET jpeg = excluded.jpeg, etag = excluded.etag"),
             {userId, jpeg, etag});
}

bool AvatarPhotoStore::remove(qint64 userId)
{
    auto q = m_db.run(QStringLiteral("DELETE FROM avatars WHERE user_id = ?"), {userId});
    // The primary key allows one row at most; the caller announces a removal only when this is
    // true.
    return q.numRowsAffected() > 0;
}

} // namespace velmorra::server

/*
 * Keeps the accounts in the users table, with a memory of accounts by id in front of it. Find and
 * findAll answer from that memory and fill it, and the setters that change a remembered field drop
 * the entry. Each pseudo is stored as written, as an identity key for lookups and as three
 * look-alike keys that pseudoTaken compares. The constructor makes the table first and then adds
 * the look-alike columns and their indexes.
 */
#include "accounts/AccountStore.h"

#include "accounts/PseudoLookalikes.h"
#include "accounts/SignupRules.h"
#include "base/Database.h"
#include "base/BatchReads.h"

namespace velmorra::server {

namespace {

// The order is fixed: readAccount goes by position, 0 to 12. The password hash comes last, at 13,
// and only findForSignIn reads it, so it never enters an Account.
const QString Columns = QStringLiteral(
    "id, pseudo, email, provider, is_test, birth_date, first_name, last_name, phone, address,"
    " postal_code, city, country, password_hash");

Account readAccount(const Rows &q)
{
    Account a;
    a.id = QString::number(q.value(0).toLongLong());
    a.pseudo = q.value(1).toString();
    a.email = q.value(2).toString();
    // Text that names no known provider throws, which the router turns into its internal error
    // reply.
    const auto provider = authProviderFromRaw(q.value(3).toString());
    // Only the server writes the column: another value is its fault.
    if (!provider)
        throw DatabaseError("stored sign-in provider of an account is unknown");
    a.provider = *provider;
    a.isTest = q.value(4).toBool();
    a.birthDate = q.value(5).toString();
    a.firstName = q.value(6).toString();
    a.lastName = q.value(7).toString();
    a.phone = q.value(8).toString();
    a.address = q.value(9).toString();
    a.postalCode = q.value(10).toString();
    a.city = q.value(11).toString();
    a.country = q.value(12).toString();
    return a;
}

// The look-alike keys (PseudoLookalikes::Keys, in its order), each in an
// indexed column of its own so that a look-alike is found by the index.
const QStringList LookalikeColumns{QStringLiteral("pseudo_lookalike"), QStringLiteral("pseudo_lookalike_capitals"),
                                   QStringLiteral("pseudo_lookalike_as_written")};

// The order must match LookalikeColumns and the placeholders of each statement these values are
// bound to.
QVariantList lookalikeValues(const QString &pseudo)
{
    const auto keys = PseudoLookalikes::of(pseudo);
    return {keys.small, keys.capitals, keys.asWritten};
}

// A database made before some key gains its column, filled for the accounts
// it holds, in one transaction with the indexes. The indexes are made at
// every start if missing: earlier servers made them after that transaction,
// so one stopped in between left a database without them.
void addLookalikeColumns(Database &db)
{
    db.transaction([&db] {
        bool added = false;
        for (const auto &column : LookalikeColumns) {
            // A new database passes here too, since the CREATE TABLE statement does not list these
            // columns.
            if (db.run(QStringLiteral("SELECT 1 FROM pragma_table_info('users') WHERE name = ?"), {column}).next())
                continue;
            // SQLite adds a NOT NULL column only with a default that is not NULL. The name is put
            // in as text because a column name cannot be bound; it comes from the fixed list
            // above.
            db.run(QStringLiteral("ALTER TABLE users ADD COLUMN %1 TEXT NOT NULL DEFAULT ''").arg(column));
            added = true;
        }
        // One missing column is enough to compute all three keys again for every account.
        if (added) {
            // The rows are read into a list first, so no SELECT is still stepping through the
            // table while it is updated.
            QList<std::pair<qint64, QString>> pseudos;
            for (auto q = db.run(QStringLiteral("SELECT id, pseudo FROM users")); q.next();)
                pseudos.append({q.value(0).toLongLong(), q.value(1).toString()});
            for (const auto &[id, pseudo] : pseudos)
                db.run(QStringLiteral("UPDATE users SET pseudo_lookalike = ?, pseudo_lookalike_capitals = ?,"
                                      " pseudo_lookalike_as_written = ? WHERE id = ?"),
                       lookalikeValues(pseudo) << id);
        }
        // Runs even when no column was added. The names follow the column, as in
        // users_pseudo_lookalike.
        for (const auto &column : LookalikeColumns)
            db.run(QStringLiteral("CREATE INDEX IF NOT EXISTS users_%1 ON users (%1)").arg(column));
    });
}

} // namespace

AccountStore::AccountStore(Database &db) : m_db(db)
{
    // Uniqueness lies on pseudo_key and email_key, which hold the identity form, while pseudo and
    // email keep the text as given. An existing table is left as it is, so a column added only
    // here would not reach older databases.
    m_db.run(QStringLiteral(
        "CREATE TABLE IF NOT EXISTS users ("
        " id INTEGER PRIMARY KEY AUTOINCREMENT,"
        " pseudo TEXT NOT NULL,"
        " pseudo_key TEXT NOT NULL UNIQUE,"
        " email TEXT NOT NULL,"
        " email_key TEXT NOT NULL UNIQUE,"
        " password_hash TEXT NOT NULL,"
        " provider TEXT NOT NULL DEFAULT 'email',"
        " is_test INTEGER NOT NULL DEFAULT 0,"
        " birth_date TEXT NOT NULL,"
        " first_name TEXT NOT NULL DEFAULT '',"
        " last_name TEXT NOT NULL DEFAULT '',"
        " phone TEXT NOT NULL DEFAULT '',"
        " address TEXT NOT NULL DEFAULT '',"
        " postal_code TEXT NOT NULL DEFAULT '',"
        " city TEXT NOT NULL DEFAULT '',"
        " country TEXT NOT NULL DEFAULT '',"
        " facebook_linked INTEGER NOT NULL DEFAULT 0,"
        " created_at TEXT NOT NULL DEFAULT (strftime('%Y-%m-%dT%H:%M:%fZ', 'now')))"));
    // Alters the users table, so it must come after its creation.
    addLookalikeColumns(m_db);
}

qint64 AccountStore::create(const NewAccount &account)
{
    // The nine values are joined from three lists in the order of the columns: two, then three
    // look-alike keys, then four. The look-alike columns have no UNIQUE rule, so only a call to
    // pseudoTaken beforehand keeps look-alikes out.
    auto q = m_db.run(QStringLiteral("INSERT INTO users (pseudo, pseudo_key, pseudo_lookalike, pseudo_lookalike_capitals,"
                                     " pseudo_lookalike_as_written, email, email_key, password_hash, birth_date)"
                                     " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                      QVariantList{account.pseudo, SignupRules::identityKey(account.pseudo)}
                          + lookalikeValues(account.pseudo)
                          + QVariantList{account.email, SignupRules::identityKey(account.email),
                                         account.passwordHash, account.birthDate});
    return q.lastInsertId().toLongLong();
}

// The condition becomes part of the SQL, so it must be fixed text with exactly one "?"; anything
// from outside goes in the bound value.
std::optional<Account> AccountStore::findWhere(const QString &condition, const QVariant &value) const
{
    auto q = m_db.run(QStringLiteral("SELECT ") + Columns + QStringLiteral(" FROM users WHERE ") + condition,
                      {value});
    if (!q.next())
        return std::nullopt;
    return readAccount(q);
}

std::optional<Account> AccountStore::find(qint64 id) const
{
    // The pointer belongs to the memory, so the account is copied out at once.
    if (const auto *known = m_remembered.object(id))
        return *known;
    // Only accounts that were found are remembered; an unknown id is looked up in the table each
    // time.
    auto account = findWhere(QStringLiteral("id = ?"), id);
    if (account)
        remember(m_db, m_remembered, id, *account);
    return account;
}

QHash<qint64, Account> AccountStore::findAll(const QList<qint64> &ids) const
{
    QHash<qint64, Account> out;
    // Puts the remembered accounts into out and leaves the other ids for one query. An id without
    // an account is simply absent from the result.
    const auto unknown = takeRemembered(m_remembered, ids, out);
    if (unknown.isEmpty())
        return out;
    // The ids travel as one JSON value, so the statement is the same for 2 ids or 2000 and needs
    // no placeholder for each.
    auto q = m_db.run(QStringLiteral("SELECT ") + Columns
                          + QStringLiteral(" FROM users WHERE id IN (SELECT value FROM json_each(?))"),
                      {idList(unknown)});
    while (q.next()) {
        const auto account = readAccount(q);
        out.insert(idOf(account), account);
        remember(m_db, m_remembered, idOf(account), account);
    }
    return out;
}

std::optional<Account> AccountStore::findByPseudo(const QString &pseudo) const
{
    return findWhere(QStringLiteral("pseudo_key = ?"), SignupRules::identityKey(pseudo));
}

// The identifier may be an email or a pseudo, so its key is tried against both columns. This goes
// to the table each time, since a remembered Account has no password hash to return.
std::optional<std::pair<Account, QString>> AccountStore::findForSignIn(const QString &identifier) const
{
    const auto key = SignupRules::identityKey(identifier);
    auto q = m_db.run(QStringLiteral("SELECT ") + Columns
                          + QStringLiteral(" FROM users WHERE email_key = ? OR pseudo_key = ? LIMIT 1"),
                      {key, key});
    if (!q.next())
        return std::nullopt;
    return std::pair(readAccount(q), q.value(13).toString());
}

bool AccountStore::pseudoTaken(const QString &pseudo, qint64 exceptUserId) const
{
    // Each key is compared with its own column only, and one match is enough to make the pseudo
    // taken. The id test lets people change to a look-alike of their own pseudo.
    auto q = m_db.run(QStringLiteral("SELECT 1 FROM users WHERE (pseudo_lookalike = ? OR pseudo_lookalike_capitals = ?"
                                     " OR pseudo_lookalike_as_written = ?) AND id != ?"),
                      lookalikeValues(pseudo) << exceptUserId);
    return q.next();
}

bool AccountStore::emailTaken(const QString &email) const
{
    auto q = m_db.run(QStringLiteral("SELECT 1 FROM users WHERE email_key = ?"),
                      {SignupRules::identityKey(email)});
    return q.next();
}

void AccountStore::setPseudo(qint64 id, const QString &pseudo)
{
    // The pseudo and its four keys change in one statement, so lookups and look-alike checks
    // cannot be left on the old name.
    m_db.run(QStringLiteral("UPDATE users SET pseudo = ?, pseudo_key = ?, pseudo_lookalike = ?,"
                            " pseudo_lookalike_capitals = ?, pseudo_lookalike_as_written = ? WHERE id = ?"),
             QVariantList{pseudo, SignupRules::identityKey(pseudo)} + lookalikeValues(pseudo) << id);
    // Otherwise find would go on returning the old pseudo.
    m_remembered.remove(id);
}

void AccountStore::setProfile(qint64 id, const Account &profile)
{
    // The values are bound in the order profileFields gives, which must be that of the columns in
    // the UPDATE.
    QVariantList values;
    // An unset field is kept empty: the columns hold text, never NULL.
    for (const auto &field : profile.profileFields())
        values << (field.isNull() ? QStringLiteral("") : field);
    values << id;
    m_db.run(QStringLiteral("UPDATE users SET first_name = ?, last_name = ?, phone = ?, address = ?,"
                            " postal_code = ?, city = ?, country = ? WHERE id = ?"),
             values);
    // The next find reads the new profile from the table.
    m_remembered.remove(id);
}

// An unknown id counts as not linked.
bool AccountStore::facebookLinked(qint64 id) const
{
    auto q = m_db.run(QStringLiteral("SELECT facebook_linked FROM users WHERE id = ?"), {id});
    return q.next() && q.value(0).toBool();
}

void AccountStore::setFacebookLinked(qint64 id, bool linked)
{
    // No entry is dropped from the memory here, because the remembered Account does not contain
    // this column.
    m_db.run(QStringLiteral("UPDATE users SET facebook_linked = ? WHERE id = ?"), {linked ? 1 : 0, id});
}

} // namespace velmorra::server

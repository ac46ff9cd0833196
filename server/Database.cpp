/*
 * Manages one SQLite connection through Qt's registry of named connections. The constructor only
 * picks a name, `open` registers and configures the connection, and `run` and the transaction
 * steps need that to have succeeded. Only the name is stored; the connection is looked up again on
 * each call. `open` reports failure through its return value and `error`, while `run`, `begin` and
 * `commit` throw DatabaseError.
 */
#include "Database.h"

#include <QAtomicInteger>
#include <QFile>
#include <QSqlError>

namespace velmorra::server {

namespace {
// Shared by the whole process, so a second Database gets its own name; Qt replaces a connection
// when its name is added again.
QAtomicInteger<int> nextConnection = 0;
}

Database::Database(const QString &path)
    : m_connection(QStringLiteral("velmorra-server-%1").arg(nextConnection.fetchAndAddRelaxed(1)))
    , m_path(path)
{
}

Database::~Database()
{
    {
        // `false` keeps the lookup from opening the connection. The inner block destroys this
        // handle before removeDatabase, which warns if a handle is still in use.
        auto db = QSqlDatabase::database(m_connection, false);
        if (db.isOpen())
            db.close();
    }
    QSqlDatabase::removeDatabase(m_connection);
}

bool Database::open(QString *error)
{
    // Accounts hold personal details: a new file is readable by its owner
    // only, and SQLite gives its journal files the same mode.
    if (m_path != QLatin1String(":memory:") && !QFile::exists(m_path)) {
        // Creates an empty file, which SQLite accepts as a new database, so the mode is set before
        // any data is written.
        QFile file(m_path);
        if (!file.open(QIODevice::WriteOnly)
            || !file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
            *error = QStringLiteral("cannot create %1: %2").arg(m_path, file.errorString());
            return false;
        }
    }
    auto db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connection);
    db.setDatabaseName(m_path);
    if (!db.open()) {
        *error = db.lastError().text();
        return false;
    }
    try {
        // SQLite keeps this setting per connection and not in the file, so it is needed at each
        // open.
        run(QStringLiteral("PRAGMA foreign_keys = ON"));
        // A write-ahead log synced at checkpoints: a crash may lose the last
        // writes of a development server, never the file's consistency.
        run(QStringLiteral("PRAGMA journal_mode = WAL"));
        run(QStringLiteral("PRAGMA synchronous = NORMAL"));
    } catch (const DatabaseError &e) {
        *error = QString::fromUtf8(e.what());
        return false;
    }
    return true;
}

QSqlQuery Database::run(const QString &sql, const QVariantList &bindings)
{
    QSqlQuery query(QSqlDatabase::database(m_connection, false));
    if (!query.prepare(sql))
        throw DatabaseError(query.lastError().text().toStdString());
    // Values are bound by position, so their order must follow the placeholders in `sql`.
    for (const auto &value : bindings)
        query.addBindValue(value);
    if (!query.exec())
        throw DatabaseError(query.lastError().text().toStdString());
    return query;
}

void Database::begin()
{
    if (!QSqlDatabase::database(m_connection, false).transaction())
        throw DatabaseError("cannot begin a transaction");
}

void Database::commit()
{
    if (!QSqlDatabase::database(m_connection, false).commit())
        throw DatabaseError("cannot commit");
}

void Database::rollback()
{
    // The result is ignored because `transaction` calls this while handling an exception,
    // including one from a failed commit, and a throw here would replace the original error.
    QSqlDatabase::database(m_connection, false).rollback();
}

} // namespace velmorra::server

#include "base/Database.h"

#include <QAtomicInteger>
#include <QFile>
#include <QSqlError>

namespace velmorra::server {

namespace {
QAtomicInteger<int> nextConnection = 0;
}

Database::Database(const QString &path)
    : m_connection(QStringLiteral("velmorra-server-%1").arg(nextConnection.fetchAndAddRelaxed(1)))
    , m_path(path)
{
}

Database::~Database()
{
    m_statements.clear();
    {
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

QSqlQuery Database::prepare(const QString &sql) const
{
    QSqlQuery query(QSqlDatabase::database(m_connection, false));
    query.setForwardOnly(true);
    if (!query.prepare(sql))
        throw DatabaseError(query.lastError().text().toStdString());
    return query;
}

// A read changes nothing, nor does a write that touched no row (an upsert
// to the same value, an update that matched none); anything else may.
bool Database::mayChange(QStringView sql, const Rows &rows)
{
    const auto text = sql.trimmed();
    const auto startsWith = [&](QLatin1String word) { return text.startsWith(word, Qt::CaseInsensitive); };
    if (startsWith(QLatin1String("SELECT")))
        return false;
    const bool writesRows = startsWith(QLatin1String("INSERT")) || startsWith(QLatin1String("UPDATE"))
                            || startsWith(QLatin1String("DELETE")) || startsWith(QLatin1String("REPLACE"));
    return !writesRows || rows.numRowsAffected() != 0;
}

Rows Database::run(const QString &sql, const QVariantList &bindings)
{
    auto kept = m_statements.find(sql);
    if (kept == m_statements.end())
        kept = m_statements.emplace(sql, prepare(sql)).first;
    // A caller still reading rows of this text runs it again inside its
    // loop: that inner run gets a statement of its own.
    auto rows = kept->second.isActive() ? Rows(std::make_unique<QSqlQuery>(prepare(sql))) : Rows(kept->second);
    for (qsizetype i = 0; i < bindings.size(); ++i)
        rows.m_query->bindValue(int(i), bindings[i]);
    ++m_statementsRun;
    if (!rows.m_query->exec())
        throw DatabaseError(rows.m_query->lastError().text().toStdString());
    if (mayChange(sql, rows))
        ++m_changesRun;
    return rows;
}

// A statement of the transaction's own: not a change in itself.
bool Database::execute(const QString &sql)
{
    return prepare(sql).exec();
}

Database::Part Database::begin()
{
    const Part part{m_depth, m_changesRun, qsizetype(m_afterCommit.size()), qsizetype(m_onRollback.size())};
    if (m_depth == 0) {
        if (!QSqlDatabase::database(m_connection, false).transaction())
            throw DatabaseError("cannot begin a transaction");
    } else {
        if (!execute(QStringLiteral("SAVEPOINT part")))
            throw DatabaseError("cannot begin a part of a transaction");
    }
    ++m_depth;
    return part;
}

void Database::commit(const Part &part)
{
    if (part.depth == 0) {
        if (!QSqlDatabase::database(m_connection, false).commit())
            throw DatabaseError("cannot commit");
        m_onRollback.clear();
    } else {
        if (!execute(QStringLiteral("RELEASE part")))
            throw DatabaseError("cannot end a part of a transaction");
    }
    m_depth = part.depth;
}

void Database::rollback(const Part &part)
{
    if (part.depth == 0) {
        QSqlDatabase::database(m_connection, false).rollback();
    } else {
        // Fails only where SQLite already undid the whole transaction,
        // which its commit then finds.
        if (execute(QStringLiteral("ROLLBACK TO part")))
            execute(QStringLiteral("RELEASE part"));
    }
    m_depth = part.depth;
    m_afterCommit.resize(size_t(part.effectsAtStart));
    while (m_onRollback.size() > size_t(part.undosAtStart)) {
        const auto undo = std::move(m_onRollback.back());
        m_onRollback.pop_back();
        undo();
    }
    // A part that wrote nothing undoes nothing: what was read meanwhile holds.
    if (m_changesRun != part.changesAtStart)
        ++m_changesRun;
}

void Database::afterCommit(std::function<void()> effect)
{
    if (m_depth == 0)
        effect();
    else
        m_afterCommit.push_back(std::move(effect));
}

void Database::onRollback(std::function<void()> undo)
{
    if (m_depth > 0)
        m_onRollback.push_back(std::move(undo));
}

void Database::runCommitted()
{
    // An effect may write in turn: it finds no transaction and nothing queued.
    for (auto &effect : std::exchange(m_afterCommit, {}))
        effect();
}

} // namespace velmorra::server

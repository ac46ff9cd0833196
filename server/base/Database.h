#pragma once

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariantList>

#include <memory>
#include <optional>
#include <stdexcept>
#include <unordered_map>
#include <utility>

namespace velmorra::server {

class DatabaseError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The outcome of one statement run: its rows and what it changed. The
// statement is reset when this goes, which ends the read it holds (an open
// read would also hold back the commit of later autocommit writes).
class Rows {
public:
    Rows(Rows &&other) noexcept
        : m_own(std::move(other.m_own)), m_query(std::exchange(other.m_query, nullptr))
    {
    }
    Rows &operator=(Rows &&) = delete;
    ~Rows()
    {
        if (m_query)
            m_query->finish();
    }

    bool next() { return m_query->next(); }
    QVariant value(int column) const { return m_query->value(column); }
    QVariant lastInsertId() const { return m_query->lastInsertId(); }
    int numRowsAffected() const { return m_query->numRowsAffected(); }

private:
    friend class Database;
    explicit Rows(QSqlQuery &kept) : m_query(&kept) {}
    explicit Rows(std::unique_ptr<QSqlQuery> own) : m_own(std::move(own)), m_query(m_own.get()) {}

    std::unique_ptr<QSqlQuery> m_own;
    QSqlQuery *m_query;
};

// A nullable text column's value: NULL for none, and back.
inline QVariant nullableText(const std::optional<QString> &value)
{
    return value ? QVariant(*value) : QVariant();
}

inline std::optional<QString> optionalText(const QVariant &value)
{
    return value.isNull() ? std::nullopt : std::optional(value.toString());
}

// One SQLite connection of this server instance. Every statement goes through
// `run` with bound parameters; a failure throws DatabaseError. Each SQL text
// is compiled once and kept: the texts are constants of the code, so the
// kept statements are as few as the code has.
class Database {
public:
    explicit Database(const QString &path); // ":memory:" for a throwaway database
    ~Database();
    Database(const Database &) = delete;
    Database &operator=(const Database &) = delete;

    bool open(QString *error);

    Rows run(const QString &sql, const QVariantList &bindings = {});
    // How many statements `run` has run since the connection was made.
    qint64 statementsRun() const { return m_statementsRun; }
    // How many statements may have changed what is stored: every write that
    // touched a row, every other statement that is not a plain SELECT, and
    // every rollback. Equal counts at two moments mean that a read made
    // between them still holds.
    qint64 changesRun() const { return m_changesRun; }

    // What is read inside a transaction may yet be rolled back.
    bool inTransaction() const { return m_inTransaction; }

    // Runs `work` inside one transaction, rolled back when it throws.
    template<typename Work>
    auto transaction(Work work)
    {
        begin();
        try {
            if constexpr (std::is_void_v<decltype(work())>) {
                work();
                commit();
            } else {
                auto result = work();
                commit();
                return result;
            }
        } catch (...) {
            rollback();
            throw;
        }
    }

private:
    static bool mayChange(QStringView sql, const Rows &rows);
    QSqlQuery prepare(const QString &sql) const;
    void begin();
    void commit();
    void rollback();

    QString m_connection;
    QString m_path;
    std::unordered_map<QString, QSqlQuery> m_statements;
    bool m_inTransaction = false;
    qint64 m_statementsRun = 0;
    qint64 m_changesRun = 0;
};

} // namespace velmorra::server

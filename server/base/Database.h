#pragma once

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariantList>

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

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
    // every rollback of such a write. Equal counts at two moments mean that a
    // read made between them still holds.
    qint64 changesRun() const { return m_changesRun; }

    // What is read inside a transaction may yet be rolled back.
    bool inTransaction() const { return m_depth > 0; }

    // Runs `work` inside one transaction, rolled back when it throws. Inside
    // another transaction it is a part of that one, undone alone when it
    // throws, so that a caller who catches the failure keeps the rest.
    template<typename Work>
    auto transaction(Work work)
    {
        if constexpr (std::is_void_v<std::invoke_result_t<Work &>>) {
            transaction([&work] {
                work();
                return true;
            });
        } else {
            const auto part = begin();
            std::optional<std::invoke_result_t<Work &>> result;
            try {
                result.emplace(work());
                commit(part);
            } catch (...) {
                rollback(part);
                throw;
            }
            if (part.depth == 0)
                runCommitted();
            return std::move(*result);
        }
    }

    // What others see of a write (a frame, a push) goes out once the write is
    // stored for good: `effect` runs at once outside a transaction, after the
    // commit inside one, and never when the part it was asked in is rolled back.
    void afterCommit(std::function<void()> effect);
    // Undoes in memory what the rollback of the part of the transaction
    // under way undoes in the database (a value kept from a read of it).
    void onRollback(std::function<void()> undo);

private:
    // Where a part of a transaction began.
    struct Part {
        int depth = 0; // 0 for the whole transaction
        qint64 changesAtStart = 0;
        qsizetype effectsAtStart = 0;
        qsizetype undosAtStart = 0;
    };

    static bool mayChange(QStringView sql, const Rows &rows);
    QSqlQuery prepare(const QString &sql) const;
    bool execute(const QString &sql);
    Part begin();
    void commit(const Part &part);
    void rollback(const Part &part);
    void runCommitted();

    QString m_connection;
    QString m_path;
    std::unordered_map<QString, QSqlQuery> m_statements;
    int m_depth = 0;
    std::vector<std::function<void()>> m_afterCommit;
    std::vector<std::function<void()>> m_onRollback;
    qint64 m_statementsRun = 0;
    qint64 m_changesRun = 0;
};

} // namespace velmorra::server

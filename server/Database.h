#pragma once

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariantList>

#include <stdexcept>

namespace velmorra::server {

class DatabaseError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One SQLite connection of this server instance. Every statement goes through
// `run` with bound parameters; a failure throws DatabaseError.
class Database {
public:
    explicit Database(const QString &path); // ":memory:" for a throwaway database
    ~Database();
    Database(const Database &) = delete;
    Database &operator=(const Database &) = delete;

    bool open(QString *error);

    QSqlQuery run(const QString &sql, const QVariantList &bindings = {});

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
    void begin();
    void commit();
    void rollback();

    QString m_connection;
    QString m_path;
};

} // namespace velmorra::server

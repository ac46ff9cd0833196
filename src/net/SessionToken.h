#pragma once

#include <QString>

#include <optional>

namespace velmorra {

class SecureStore;

// The bearer token handed out at sign-in, kept in the secure store and read
// from it at most once per process.
class SessionToken {
public:
    static inline const QString service = QStringLiteral("com.velmorra.session");
    static inline const QString account = QStringLiteral("token");

    explicit SessionToken(SecureStore &store) : m_store(store) {}

    std::optional<QString> current();
    // Replaces the stored token, or deletes it when given none.
    void save(const std::optional<QString> &token);

private:
    SecureStore &m_store;
    bool m_read = false;
    std::optional<QString> m_cached;
};

} // namespace velmorra

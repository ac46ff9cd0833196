/*
 * Keeps the token in memory in front of the secure store: the first current() reads it, and save()
 * updates both.
 */
#include "net/SessionToken.h"

#include "core/SecureStore.h"

#include <QStringDecoder>

namespace velmorra {

std::optional<QString> SessionToken::current()
{
    if (m_read)
        return m_cached;
    // Set before the read, so a missing or undecodable entry is also remembered as no token.
    m_read = true;
    m_cached.reset();
    if (const auto bytes = m_store.read(service, account)) {
        auto decode = QStringDecoder(QStringDecoder::Utf8);
        const QString text = decode(*bytes);
        if (!decode.hasError())
            m_cached = text;
    }
    return m_cached;
}

void SessionToken::save(const std::optional<QString> &token)
{
    m_store.remove(service, account);
    if (token)
        m_store.write(service, account, token->toUtf8());
    m_read = true;
    m_cached = token;
}

} // namespace velmorra

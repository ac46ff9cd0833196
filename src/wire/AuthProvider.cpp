/*
 * Maps each provider to its raw string and back, the reverse lookup comparing against rawValue so
 * that the spellings live in one place.
 */
#include "wire/AuthProvider.h"

namespace velmorra {

QString rawValue(AuthProvider provider)
{
    switch (provider) {
    case AuthProvider::email:
        return QStringLiteral("email");
    case AuthProvider::apple:
        return QStringLiteral("apple");
    case AuthProvider::google:
        return QStringLiteral("google");
    }
    return QStringLiteral("email");
}

std::optional<AuthProvider> authProviderFromRaw(const QString &raw)
{
    // A new enumerator must be added to this list too, or its raw string will not be recognised.
    for (auto provider : {AuthProvider::email, AuthProvider::apple, AuthProvider::google}) {
        if (raw == rawValue(provider))
            return provider;
    }
    return std::nullopt;
}

} // namespace velmorra

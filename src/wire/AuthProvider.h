#pragma once

#include <QString>

#include <optional>

namespace velmorra {

// How an account signs in; its JSON form is the raw string.
enum class AuthProvider { email, apple, google };

QString rawValue(AuthProvider provider);
std::optional<AuthProvider> authProviderFromRaw(const QString &raw);

} // namespace velmorra

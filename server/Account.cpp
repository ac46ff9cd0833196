/*
 * Builds the account's JSON object, which the sign-up and sign-in replies carry next to the
 * session token.
 */
#include "Account.h"

namespace velmorra::server {

QJsonObject Account::toJson() const
{
    // As text the id keeps every digit, while a reader that uses doubles is exact only up to 2^53.
    // Each key is written even when its text is empty.
    return {
        {QStringLiteral("id"), QString::number(id)},
        {QStringLiteral("pseudo"), pseudo},
        {QStringLiteral("email"), email},
        {QStringLiteral("provider"), provider},
        {QStringLiteral("isTest"), isTest},
        {QStringLiteral("birthDate"), birthDate},
        {QStringLiteral("firstName"), firstName},
        {QStringLiteral("lastName"), lastName},
        {QStringLiteral("phone"), phone},
        {QStringLiteral("address"), address},
        {QStringLiteral("postalCode"), postalCode},
        {QStringLiteral("city"), city},
        {QStringLiteral("country"), country},
    };
}

} // namespace velmorra::server

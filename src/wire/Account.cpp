/*
 * Converts an Account to and from JSON and derives the profile count and the hash from its fields.
 * Missing optional text is read as an empty string, and toJson writes empty strings out, so a
 * record read and written again gains the keys it lacked.
 */
#include "wire/Account.h"

#include "core/JsonReader.h"

namespace velmorra {

Account Account::fromJson(const QJsonValue &json)
{
    const JsonReader r(json);
    const auto text = [&](const char *key) { return r.optString(QLatin1String(key)).value_or(QString()); };

    Account a;
    a.id = text("id");
    a.pseudo = r.string(QStringLiteral("pseudo"));
    a.email = text("email");
    // Without the key the provider stays at its default, email. A name that is present but unknown
    // is an error, not a fallback: "apple" is accepted, while "Apple" throws because the
    // comparison is case-sensitive.
    if (const auto raw = r.optString(QStringLiteral("provider"))) {
        const auto provider = authProviderFromRaw(*raw);
        if (!provider)
            throw DecodeError(QStringLiteral("provider: unknown value ") + *raw);
        a.provider = *provider;
    }
    a.isTest = r.optBoolean(QStringLiteral("isTest")).value_or(false);
    a.birthDate = text("birthDate");
    a.firstName = text("firstName");
    a.lastName = text("lastName");
    a.phone = text("phone");
    a.address = text("address");
    a.postalCode = text("postalCode");
    a.city = text("city");
    a.country = text("country");
    return a;
}

QJsonObject Account::toJson() const
{
    return QJsonObject{
        {QStringLiteral("id"), id},
        {QStringLiteral("pseudo"), pseudo},
        {QStringLiteral("email"), email},
        {QStringLiteral("provider"), rawValue(provider)},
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

QStringList Account::profileFields() const
{
    return {firstName, lastName, phone, address, postalCode, city, country};
}

int Account::filledProfileFields() const
{
    // Horizontal white space only: a field holding a line break still counts.
    const auto blank = [](QChar c) { return c == QLatin1Char('\t') || c.category() == QChar::Separator_Space; };
    int filled = 0;
    for (const auto &field : profileFields()) {
        // all_of is true for an empty range, so an empty field counts as blank without a test of
        // its own. Fields "Paris", "" and two spaces add 1 in total.
        if (!std::all_of(field.cbegin(), field.cend(), blank))
            ++filled;
    }
    return filled;
}

// Covers the same fields as the defaulted equality, so equal accounts hash alike.
size_t qHash(const Account &a, size_t seed)
{
    return qHashMulti(seed, a.id, a.pseudo, a.email, rawValue(a.provider), a.isTest, a.birthDate, a.firstName,
                      a.lastName, a.phone, a.address, a.postalCode, a.city, a.country);
}

} // namespace velmorra

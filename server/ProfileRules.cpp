/*
 * Compares each profile field with a table of maximum lengths and names the first one that is too
 * long.
 */
#include "ProfileRules.h"

#include <QStringView>

namespace velmorra::server::ProfileRules {

namespace {

// The member pointer lets one loop check every field.
struct Bound {
    QString ProfileDetails::*field;
    qsizetype maxCodeUnits;
    QStringView label;
};

// The order decides which label is reported: with both last name and city too long, the answer is
// "Nom".
constexpr Bound Bounds[] = {
    {&ProfileDetails::firstName, 100, u"Prénom"},
    {&ProfileDetails::lastName, 100, u"Nom"},
    {&ProfileDetails::phone, 40, u"Téléphone"},
    {&ProfileDetails::address, 200, u"Rue et numéro"},
    {&ProfileDetails::postalCode, 20, u"Code postal"},
    {&ProfileDetails::city, 200, u"Ville"},
    {&ProfileDetails::country, 100, u"Pays"},
};

} // namespace

std::optional<QString> overlongField(const ProfileDetails &details)
{
    // The limit itself is allowed: a phone of 40 code units passes and one of 41 returns
    // "Téléphone".
    for (const auto &bound : Bounds)
        if ((details.*bound.field).size() > bound.maxCodeUnits)
            return bound.label.toString();
    return std::nullopt;
}

} // namespace velmorra::server::ProfileRules

/*
 * Checks a profile's fields in order against a table of longest lengths and gives the label of the
 * first one over.
 */
#include "accounts/ProfileRules.h"

#include <QStringView>

namespace velmorra::server::ProfileRules {

namespace {

struct Bound {
    qsizetype maxCodeUnits;
    QStringView label;
};

// In the order of Account::profileFields.
constexpr Bound Bounds[] = {
    {100, u"Prénom"}, {100, u"Nom"}, {40, u"Téléphone"}, {200, u"Rue et numéro"},
    {20, u"Code postal"}, {200, u"Ville"}, {100, u"Pays"},
};

} // namespace

std::optional<QString> overlongField(const Account &profile)
{
    const auto fields = profile.profileFields();
    // Fields and bounds pair by index alone. A first field of 100 units passes; one of 101 gives
    // "Prénom".
    for (qsizetype i = 0; i < qsizetype(std::size(Bounds)); ++i)
        if (fields.value(i).size() > Bounds[i].maxCodeUnits)
            return Bounds[i].label.toString();
    return std::nullopt;
}

} // namespace velmorra::server::ProfileRules

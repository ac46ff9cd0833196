/*
 * Builds the home screen's fixed texts and its family shelves from the catalogue. Each call makes
 * fresh values, so no state is shared.
 */
#include "hub/HomePage.h"

#include "wire/VariantLists.h"

namespace velmorra {

DailyCard DailyCard::of(bool done)
{
    if (done)
        return {true, QStringLiteral("checkmark.seal.fill"), QStringLiteral("Terminé. Reviens demain."),
                QStringLiteral("Rejouer")};
    return {false, QStringLiteral("calendar"), QStringLiteral("Bonus de 100 XP à la clé."), QStringLiteral("Jouer")};
}

QVariantList Shelf::gameList() const
{
    return toVariantList(games);
}

QList<Shelf> HomePage::familyShelves()
{
    QList<Shelf> out;
    // The list order is the display order, and the family's value string serves both as the
    // shelf's title and as the key to open it.
    for (const auto family : {GameFamily::classics, GameFamily::words, GameFamily::bluff})
        out.append(Shelf{gameFamilyValue(family), gameFamilyValue(family), GameMode::games(family)});
    return out;
}

QString HomePage::exploreLine()
{
    return QString::number(GameMode::catalog().size()) + QStringLiteral(" jeux · recherche par nom ou catégorie");
}

} // namespace velmorra

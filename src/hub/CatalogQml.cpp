/*
 * Converts the game catalogue into the variant lists and maps that QML reads. The full family list
 * and the single lookup both go through familyMap(), so their entries have the same keys. Family
 * names arrive as text and are parsed first; one that does not parse yields an empty list or map.
 */
#include "hub/CatalogQml.h"

#include "games/QuizCatalog.h"
#include "wire/VariantLists.h"
#include "hub/FamilyFacts.h"

namespace velmorra {

namespace {

QVariantMap familyMap(GameFamily f)
{
    // The family's value serves as both id and title, so changing it changes the two together.
    return {{QStringLiteral("id"), gameFamilyValue(f)},
            {QStringLiteral("title"), gameFamilyValue(f)},
            {QStringLiteral("tagline"), familyTagline(f)},
            {QStringLiteral("symbol"), familySymbol(f)},
            {QStringLiteral("countText"), familyCountText(f)}};
}

} // namespace

QVariantList CatalogQml::games() const { return toVariantList(GameMode::catalog()); }

QVariantList CatalogQml::families() const
{
    QVariantList out;
    for (const auto f : allGameFamilies())
        out.append(familyMap(f));
    return out;
}

QVariantList CatalogQml::quizThemes() const { return toVariantList(QuizTheme::all()); }
QVariantList CatalogQml::difficulties() const { return toVariantList(QuizDifficulty::all()); }

GameMode CatalogQml::named(const QString &id) const { return GameMode::named(id); }

QVariantList CatalogQml::gamesIn(const QString &family) const
{
    const auto f = gameFamilyFromValue(family);
    return f ? toVariantList(GameMode::games(*f)) : QVariantList();
}

QVariantMap CatalogQml::family(const QString &id) const
{
    const auto f = gameFamilyFromValue(id);
    return f ? familyMap(*f) : QVariantMap();
}

} // namespace velmorra

/*
 * Holds the hub's fixed data about its universes and converts between the enum and the string ids
 * that QML uses. The list from all() drives both the id list and the parsing of ids, so a universe
 * left out of it can't be found from QML even if both switches handle it.
 */
#include "shell/Universe.h"

namespace velmorra {

QList<Universe> Universes::all()
{
    return {Universe::tellura, Universe::games, Universe::sports, Universe::casino, Universe::predict};
}

// These strings are the ids QML passes back to info(), so changing one breaks the callers that
// spell it out.
QString Universes::rawValue(Universe universe)
{
    switch (universe) {
    case Universe::tellura:
        return QStringLiteral("tellura");
    case Universe::games:
        return QStringLiteral("games");
    case Universe::sports:
        return QStringLiteral("sports");
    case Universe::casino:
        return QStringLiteral("casino");
    case Universe::predict:
        return QStringLiteral("predict");
    }
    // Reached only by a value outside the enum; with no default case, compilers can warn when a
    // new universe is not handled.
    return {};
}

// Compares against rawValue() so the spellings live in one place. The match is case-sensitive:
// "casino" is found, "Casino" gives nothing.
std::optional<Universe> Universes::fromRaw(const QString &raw)
{
    for (const auto universe : all()) {
        if (rawValue(universe) == raw)
            return universe;
    }
    return std::nullopt;
}

UniverseInfo Universes::info(Universe universe)
{
    UniverseInfo u;
    // Set before the switch, so the id agrees with rawValue() for each universe.
    u.id = rawValue(universe);
    switch (universe) {
    case Universe::tellura:
        u.title = QStringLiteral("Tellura");
        // Symbols here are names from SymbolMap's table; one missing there would draw nothing.
        u.symbol = QStringLiteral("waveform.path.ecg");
        u.accent = QColor(95, 208, 184);
        u.tagline = QStringLiteral("Le monde en direct");
        u.backdropImage = QStringLiteral("telluraRings");
        u.rowZoom = 1.45;
        break;
    case Universe::games:
        u.title = QStringLiteral("Games");
        u.symbol = QStringLiteral("gamecontroller.fill");
        u.accent = QColor(255, 122, 89);
        u.tagline = QStringLiteral("Joue entre amis");
        u.backdropImage = QStringLiteral("bgGames");
        u.rowZoom = 1.15;
        // The other universes keep the record's default, false.
        u.rowMirrored = true;
        break;
    case Universe::sports:
        u.title = QStringLiteral("Sports");
        u.symbol = QStringLiteral("sportscourt.fill");
        u.accent = QColor(76, 141, 255);
        u.tagline = QStringLiteral("Paris et direct");
        u.backdropImage = QStringLiteral("bgSports");
        u.rowZoom = 1.15;
        break;
    case Universe::casino:
        u.title = QStringLiteral("Casino");
        u.symbol = QStringLiteral("suit.spade.fill");
        u.accent = QColor(227, 181, 91);
        u.tagline = QStringLiteral("Slots, tables, live");
        u.backdropImage = QStringLiteral("bgCasino");
        u.rowZoom = 1.5;
        break;
    case Universe::predict:
        u.title = QStringLiteral("Predict");
        u.symbol = QStringLiteral("chart.line.uptrend.xyaxis");
        u.accent = QColor(154, 139, 255);
        u.tagline = QStringLiteral("Prédis ce qui va arriver");
        u.backdropImage = QStringLiteral("bgPredict");
        u.rowZoom = 1.2;
        break;
    }
    return u;
}

QStringList UniverseCatalog::ids() const
{
    QStringList ids;
    for (const auto universe : Universes::all())
        ids.append(Universes::rawValue(universe));
    return ids;
}

UniverseInfo UniverseCatalog::info(const QString &id) const
{
    const auto universe = Universes::fromRaw(id);
    // The empty record still has a rowZoom of 1.
    return universe ? Universes::info(*universe) : UniverseInfo{};
}

} // namespace velmorra

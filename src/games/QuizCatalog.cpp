/*
 * Holds the quiz themes and difficulties as two fixed tables, each entry pairing an id with a
 * French title and a symbol name. all() hands out a whole table by reference, while named() has
 * entryNamed pick one entry and returns it by value. MatchSettings::quizSummary uses both lookups
 * to turn stored ids into titles.
 */
#include "games/QuizCatalog.h"

#include "games/CatalogLookup.h"

namespace velmorra {

const QList<QuizTheme> &QuizTheme::all()
{
    // Built once, on the first call. "all" must stay first, since named() falls back to the first
    // entry; the values follow the field order id, title, symbol.
    static const QList<QuizTheme> table{
        {QStringLiteral("all"), QStringLiteral("Tous"), QStringLiteral("sparkles")},
        {QStringLiteral("geographie"), QStringLiteral("Géographie"), QStringLiteral("globe.europe.africa")},
        {QStringLiteral("sciences"), QStringLiteral("Sciences"), QStringLiteral("atom")},
        {QStringLiteral("histoire"), QStringLiteral("Histoire"), QStringLiteral("building.columns")},
        {QStringLiteral("art"), QStringLiteral("Art & lettres"), QStringLiteral("paintpalette")},
        {QStringLiteral("cinema"), QStringLiteral("Cinéma & musique"), QStringLiteral("film")},
        {QStringLiteral("sport"), QStringLiteral("Sport"), QStringLiteral("figure.run")},
        {QStringLiteral("nature"), QStringLiteral("Nature"), QStringLiteral("leaf")},
        {QStringLiteral("jeux"), QStringLiteral("Jeux"), QStringLiteral("gamecontroller")},
        {QStringLiteral("tellura"), QStringLiteral("Tellura"), QStringLiteral("waveform.path.ecg")},
        {QStringLiteral("maths"), QStringLiteral("Maths"), QStringLiteral("function")},
        {QStringLiteral("tech"), QStringLiteral("Technologie"), QStringLiteral("cpu")},
        {QStringLiteral("culture"), QStringLiteral("Culture générale"), QStringLiteral("lightbulb")},
        {QStringLiteral("viral"), QStringLiteral("Viral & Internet"), QStringLiteral("flame.fill")},
    };
    return table;
}

QuizTheme QuizTheme::named(const QString &id)
{
    return entryNamed(all(), id);
}

const QList<QuizDifficulty> &QuizDifficulty::all()
{
    // "mixed" must stay first for the same reason: an unknown id such as "extreme" resolves to
    // "Mixte". It is also the default in MatchSettings.
    static const QList<QuizDifficulty> table{
        {QStringLiteral("mixed"), QStringLiteral("Mixte"), QStringLiteral("dial.medium")},
        {QStringLiteral("easy"), QStringLiteral("Facile"), QStringLiteral("tortoise")},
        {QStringLiteral("medium"), QStringLiteral("Moyen"), QStringLiteral("gauge.with.dots.needle.50percent")},
        {QStringLiteral("hard"), QStringLiteral("Difficile"), QStringLiteral("flame")},
    };
    return table;
}

QuizDifficulty QuizDifficulty::named(const QString &id)
{
    return entryNamed(all(), id);
}

} // namespace velmorra

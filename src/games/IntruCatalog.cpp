/*
 * Holds the modes and word themes of the impostor game as two fixed tables and turns the ids
 * stored in MatchSettings into display text. Each table is handed out by reference, and both
 * named() lookups search their own table through entryNamed. intruSummary resolves the mode and
 * theme ids through those lookups and joins the titles into one label.
 */
#include "games/IntruCatalog.h"

#include "games/CatalogLookup.h"
#include "games/MatchSettings.h"

namespace velmorra {

const QList<IntruMode> &IntruMode::all()
{
    // Built on the first call and shared by later ones, so callers can hold the reference while
    // the program runs. The values follow the field order id, title, tagline, detail, symbol; all
    // are strings, so two swapped values would still compile.
    static const QList<IntruMode> table{
        {QStringLiteral("classic"), QStringLiteral("Classique"),
         QStringLiteral("Un imposteur a un mot proche… sans le savoir."),
         QStringLiteral("Tout le monde reçoit le même mot, sauf l'imposteur qui en a un très proche. "
                        "Personne ne sait dans quel camp il est : écoute bien les indices des autres."),
         QStringLiteral("theatermasks")},
        {QStringLiteral("fantome"), QStringLiteral("Fantôme"),
         QStringLiteral("Un imposteur, et un Fantôme qui n'a aucun mot."),
         QStringLiteral("En plus de l'imposteur, un Fantôme joue sans mot et le sait. Il doit bluffer. "
                        "Éliminé, il peut encore voler la manche en devinant le mot des civils."),
         QStringLiteral("eye.slash")},
        {QStringLiteral("imposteur"), QStringLiteral("Imposteur"),
         QStringLiteral("Tout le monde a le mot, sauf un joueur."),
         QStringLiteral("La version virale : un seul joueur n'a rien et doit faire semblant. "
                        "Démasquez-le avant qu'il devine le mot."),
         QStringLiteral("person.fill.questionmark")},
        {QStringLiteral("chaos"), QStringLiteral("Chaos"),
         QStringLiteral("Combien sont-ils ? Personne ne le sait."),
         QStringLiteral("Entre un imposteur et un tiers de la table, parfois avec un Fantôme. "
                        "Le nombre reste secret jusqu'à la fin de la manche."),
         QStringLiteral("tornado")},
    };
    return table;
}

IntruMode IntruMode::named(const QString &id)
{
    return entryNamed(all(), id);
}

const QList<IntruTheme> &IntruTheme::all()
{
    // The order here is id, title, symbol. "all" has to stay first, because named() falls back to
    // the first entry for an unknown id.
    static const QList<IntruTheme> table{
        {QStringLiteral("all"), QStringLiteral("Tous"), QStringLiteral("sparkles")},
        {QStringLiteral("cuisine"), QStringLiteral("Cuisine"), QStringLiteral("fork.knife")},
        {QStringLiteral("animaux"), QStringLiteral("Animaux"), QStringLiteral("pawprint")},
        {QStringLiteral("lieux"), QStringLiteral("Lieux & voyages"), QStringLiteral("airplane")},
        {QStringLiteral("maison"), QStringLiteral("Maison & objets"), QStringLiteral("house")},
        {QStringLiteral("sport"), QStringLiteral("Sport"), QStringLiteral("figure.run")},
        {QStringLiteral("pop"), QStringLiteral("Pop culture"), QStringLiteral("film")},
        {QStringLiteral("metiers"), QStringLiteral("Métiers"), QStringLiteral("briefcase")},
        {QStringLiteral("nature"), QStringLiteral("Nature & sciences"), QStringLiteral("leaf")},
        {QStringLiteral("tech"), QStringLiteral("Tech & Internet"), QStringLiteral("cpu")},
        {QStringLiteral("soiree"), QStringLiteral("Fête & loisirs"), QStringLiteral("party.popper")},
    };
    return table;
}

IntruTheme IntruTheme::named(const QString &id)
{
    return entryNamed(all(), id);
}

QString intruSummary(const MatchSettings &settings)
{
    QStringList parts{IntruMode::named(settings.mode).title};
    // Mode "fantome" with theme "sport" gives " · Fantôme · Sport"; with theme "all" it gives just
    // " · Fantôme".
    if (settings.theme != QLatin1String("all"))
        parts.append(IntruTheme::named(settings.theme).title);
    // The leading separator lets the result be appended straight to another label.
    return QStringLiteral(" · ") + parts.join(QStringLiteral(" · "));
}

} // namespace velmorra

/*
 * Checks what the app asks for against the game catalogue before a room or match is built from it.
 * A caller first looks up the game by id, then passes that entry to the checks of table size and
 * settings. Failures leave as a thrown Refusal with status 400, so callers need a handler that
 * turns it into a reply.
 */
#include "rooms/GameLimits.h"

#include "games/IntruCatalog.h"
#include "games/QuizCatalog.h"
#include "http/Refusal.h"

#include <QRegularExpression>
#include <QSet>

namespace velmorra::server::GameLimits {

namespace {

constexpr qsizetype MaxRules = 8;

Refusal badSettings()
{
    return {400, QStringLiteral("badSettings"), QStringLiteral("Ces réglages ne sont pas proposés pour ce jeu.")};
}

// Works for any table whose entries have an id, which lets one helper serve themes, modes and
// difficulties.
template<typename Entry>
QStringList ids(const QList<Entry> &table)
{
    QStringList out;
    for (const auto &entry : table)
        out << entry.id;
    return out;
}

// A game without a theme table still accepts one value, "all"; modes does the same with "classic".
QStringList themes(const GameMode &game)
{
    if (game.id == QLatin1String("quizrush"))
        return ids(QuizTheme::all());
    if (game.id == QLatin1String("intrurush"))
        return ids(IntruTheme::all());
    return {QStringLiteral("all")};
}

QStringList modes(const GameMode &game)
{
    if (game.id == QLatin1String("intrurush"))
        return ids(IntruMode::all());
    return {QStringLiteral("classic")};
}

// Checks only the shape of a name, not whether some game knows the rule.
bool isRuleName(const QString &rule)
{
    static const QRegularExpression name(QStringLiteral("^[a-z0-9_-]{1,32}$"));
    return name.match(rule).hasMatch();
}

} // namespace

Wire::Settings defaultSettings(const GameMode &game)
{
    const auto s = game.defaultSettings();
    // Filled by position, so the order must follow the fields of Wire::Settings.
    return {s.rounds, s.seconds, s.theme, s.difficulty, s.rules, s.mode};
}

GameMode game(const QString &gameId)
{
    for (const auto &entry : GameMode::catalog()) {
        if (entry.id == gameId)
            return entry;
    }
    throw Refusal{400, QStringLiteral("unknownGame"), QStringLiteral("Ce jeu n'existe pas.")};
}

void requirePlayers(const GameMode &game, int players)
{
    if (players >= game.minPlayers && players <= game.maxPlayers)
        return;
    throw Refusal{400, QStringLiteral("badPlayers"),
                  QStringLiteral("%1 se joue de %2 à %3 joueurs.").arg(game.title).arg(game.minPlayers).arg(game.maxPlayers)};
}

Wire::Settings settings(const GameMode &game, const Wire::Settings &requested)
{
    const auto defaults = defaultSettings(game);
    // Rounds and seconds are taken as sent; the other four fall back to the defaults, and the
    // dereferences below rely on those being set.
    Wire::Settings out{requested.rounds,
                       requested.seconds,
                       requested.theme ? requested.theme : defaults.theme,
                       requested.difficulty ? requested.difficulty : defaults.difficulty,
                       requested.rules ? requested.rules : defaults.rules,
                       requested.mode ? requested.mode : defaults.mode};
    const auto &rules = *out.rules;
    // Comparing with the set finds repeats: three names with one given twice make a set of two,
    // and the list is refused.
    const bool rulesOk = rules.size() <= MaxRules && QSet<QString>(rules.begin(), rules.end()).size() == rules.size()
                         && std::all_of(rules.begin(), rules.end(), isRuleName);
    if (!game.roundChoices().contains(out.rounds) || !game.timeChoices().contains(out.seconds)
        || !themes(game).contains(*out.theme) || !ids(QuizDifficulty::all()).contains(*out.difficulty)
        || !modes(game).contains(*out.mode) || !rulesOk)
        throw badSettings();
    return out;
}

} // namespace velmorra::server::GameLimits

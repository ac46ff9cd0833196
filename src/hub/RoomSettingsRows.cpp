/*
 * Turns a room's match settings into the ordered rows of a settings card, and applies one edited
 * field back to a copy of the settings. settingsRows picks the rows by game id and by viewer, host
 * or guest, and SettingsRow::toMap flattens a row for QML. In the other direction withSetting
 * takes a field name with its new value and filters rule lists through sanitizedRules. The field
 * strings tie both directions together: an edit reaches the settings only if withSetting tests for
 * the same name that the row carries.
 */
#include "hub/RoomSettingsRows.h"

#include "games/IntruCatalog.h"
#include "games/QuizCatalog.h"
#include "intru/IntruRule.h"
#include "uno/UnoRule.h"

#include <algorithm>

namespace velmorra {

namespace {

// Compared exactly with GameMode::id and with the gameId arguments. A spelling changed here alone
// would send that game down the generic branches without an error.
const QString quiz = QStringLiteral("quizrush");
const QString cards = QStringLiteral("unorush");
const QString impostor = QStringLiteral("intrurush");

// These texts become the `kind` and the start of the `key` in toMap, so they are part of what QML
// sees. The switch has no default, which lets compilers warn about a new enumerator without a
// case; readOnly leaves through the final return, which also ends the function for a value outside
// the enum.
QString kindName(SettingsRow::Kind kind)
{
    switch (kind) {
    case SettingsRow::Kind::themeChips:
        return QStringLiteral("themeChips");
    case SettingsRow::Kind::difficultyChips:
        return QStringLiteral("difficultyChips");
    case SettingsRow::Kind::chips:
        return QStringLiteral("chips");
    case SettingsRow::Kind::unoPicker:
        return QStringLiteral("unoPicker");
    case SettingsRow::Kind::unoSummary:
        return QStringLiteral("unoSummary");
    case SettingsRow::Kind::intruFields:
        return QStringLiteral("intruFields");
    case SettingsRow::Kind::intruSummary:
        return QStringLiteral("intruSummary");
    case SettingsRow::Kind::readOnly:
        break;
    }
    return QStringLiteral("readOnly");
}

// Leaves `values` and `suffix` empty, so a unit must already be part of `value`: the guest's time
// row passes "30 s", not 30.
SettingsRow readOnly(const QString &field, const QString &title, const QString &value)
{
    return {SettingsRow::Kind::readOnly, field, title, {}, {}, value};
}

} // namespace

QVariantMap SettingsRow::toMap() const
{
    // QML needs a list of QVariant, so the integers are wrapped one by one; rows without chips
    // give an empty list.
    QVariantList choices;
    for (int v : values)
        choices.append(v);
    // The rounds row has the key "chips:rounds" for the host and "readOnly:rounds" for a guest.
    // Within one card the field names differ, which keeps the keys distinct.
    return {{QStringLiteral("key"), kindName(kind) + QLatin1Char(':') + field},
            {QStringLiteral("kind"), kindName(kind)},
            {QStringLiteral("field"), field},
            {QStringLiteral("title"), title},
            {QStringLiteral("values"), choices},
            {QStringLiteral("suffix"), suffix},
            {QStringLiteral("value"), value}};
}

// The game's own rows come first, then rounds, seconds and maxPlayers, then the card game's rules.
// The quiz gives 5 rows to both viewers; the impostor game gives the host 1 + 3 = 4 and a guest 3
// + 3 = 6; the card game gives 3 + 1 = 4. A game with another id gets just the three shared rows.
QList<SettingsRow> settingsRows(const GameRoom &room, bool isHost)
{
    const GameMode &game = room.game;
    const MatchSettings &s = room.settings;
    const QString roundsTitle = game.id == quiz ? QStringLiteral("Questions") : QStringLiteral("Manches");
    const QString timeTitle = game.id == impostor ? QStringLiteral("Temps par indice") : QStringLiteral("Temps par tour");
    const QString suffix = QStringLiteral(" s");

    QList<SettingsRow> rows;
    if (game.id == quiz) {
        // The host's rows carry the stored id, which a picker needs to mark the selection, while
        // the guest's rows carry the title looked up from that id.
        if (isHost) {
            rows.append({SettingsRow::Kind::themeChips, QStringLiteral("theme"), QStringLiteral("Thème des questions"),
                         {}, {}, s.theme});
            rows.append({SettingsRow::Kind::difficultyChips, QStringLiteral("difficulty"), QStringLiteral("Difficulté"),
                         {}, {}, s.difficulty});
        } else {
            rows.append(readOnly(QStringLiteral("theme"), QStringLiteral("Thème des questions"),
                                 QuizTheme::named(s.theme).title));
            rows.append(readOnly(QStringLiteral("difficulty"), QStringLiteral("Difficulté"),
                                 QuizDifficulty::named(s.difficulty).title));
        }
    } else if (game.id == impostor) {
        if (isHost) {
            // Three settings travel in one row here. withSetting has no "impostor" field, so edits
            // made in this form have to come back as "mode", "theme" or "rules".
            rows.append({SettingsRow::Kind::intruFields, QStringLiteral("impostor"), {}, {}, {},
                         QVariantMap{{QStringLiteral("mode"), s.mode},
                                     {QStringLiteral("theme"), s.theme},
                                     {QStringLiteral("rules"), s.rules}}});
        } else {
            rows.append(readOnly(QStringLiteral("mode"), QStringLiteral("Mode de jeu"), IntruMode::named(s.mode).title));
            rows.append(readOnly(QStringLiteral("theme"), QStringLiteral("Thème des mots"),
                                 IntruTheme::named(s.theme).title));
            rows.append({SettingsRow::Kind::intruSummary, QStringLiteral("rules"), {}, {}, {}, s.rules});
        }
    }
    if (isHost) {
        // The host's value stays a number, so it can be matched against the integer choices, and
        // the unit goes separately in `suffix`. The guest's branch joins both into one text.
        rows.append({SettingsRow::Kind::chips, QStringLiteral("rounds"), roundsTitle, game.roundChoices(), {}, s.rounds});
        rows.append({SettingsRow::Kind::chips, QStringLiteral("seconds"), timeTitle, game.timeChoices(), suffix,
                     s.seconds});
    } else {
        rows.append(readOnly(QStringLiteral("rounds"), roundsTitle, QString::number(s.rounds)));
        rows.append(readOnly(QStringLiteral("seconds"), timeTitle, QString::number(s.seconds) + suffix));
    }
    // Read-only for the host too: withSetting has no branch for this field.
    rows.append(readOnly(QStringLiteral("maxPlayers"), QStringLiteral("Joueurs maximum"),
                         QString::number(room.maxPlayers)));
    // Both kinds carry the same raw rule entries, including any "id#n" limits; host and guest
    // differ only in the kind of row.
    if (game.id == cards) {
        rows.append({isHost ? SettingsRow::Kind::unoPicker : SettingsRow::Kind::unoSummary, QStringLiteral("rules"),
                     {}, {}, {}, s.rules});
    }
    return rows;
}

QStringList sanitizedRules(const QString &gameId, const QStringList &rules)
{
    QStringList out;
    // Walking the rule table instead of the input gives the table's order, drops unknown ids and
    // collapses duplicates in one pass.
    if (gameId == impostor) {
        for (const auto &rule : IntruRule::all()) {
            if (rules.contains(rule.id))
                out.append(rule.id);
        }
        return out;
    }
    QStringList known;
    for (const auto &rule : UnoRule::all())
        known.append(rule.id);
    // stack() is accepted whether or not all() lists it; an id present twice in `known` changes
    // nothing, because any_of stops at the first match.
    known.append(UnoRule::stack().id);
    for (const auto &entry : rules) {
        // The '#' belongs to the tested prefix so that one id cannot match a longer one: a known
        // id "draw" accepts "draw" and "draw#2" but not "drawn". The entry is kept whole, with its
        // limit.
        const bool keep = std::any_of(known.begin(), known.end(), [&](const QString &id) {
            return entry == id || entry.startsWith(id + QLatin1Char('#'));
        });
        if (keep)
            out.append(entry);
    }
    return out;
}

// Works on a copy and leaves the caller's settings alone. An unknown field returns them unchanged,
// and a value that does not convert becomes 0 or an empty text. gameId matters only for "rules",
// where it chooses the table to filter by.
MatchSettings withSetting(const MatchSettings &settings, const QString &gameId, const QString &field,
                          const QVariant &value)
{
    MatchSettings s = settings;
    if (field == QLatin1String("rounds"))
        s.rounds = value.toInt();
    else if (field == QLatin1String("seconds"))
        s.seconds = value.toInt();
    else if (field == QLatin1String("theme"))
        s.theme = value.toString();
    else if (field == QLatin1String("difficulty"))
        s.difficulty = value.toString();
    else if (field == QLatin1String("mode"))
        s.mode = value.toString();
    else if (field == QLatin1String("rules"))
        s.rules = sanitizedRules(gameId, value.toStringList());
    return s;
}

} // namespace velmorra

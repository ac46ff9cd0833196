#pragma once

#include "games/GameRoom.h"
#include "games/MatchSettings.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

namespace velmorra {

// One row of the lobby's settings card: the host's controls, the guests'
// read-only rows.
struct SettingsRow {
    enum class Kind { themeChips, difficultyChips, chips, readOnly, unoPicker, unoSummary, intruFields, intruSummary };

    Kind kind = Kind::readOnly;
    // "theme", "difficulty", "rounds", "seconds", "maxPlayers", "mode", "rules",
    // or "impostor" for the host's whole impostor form
    QString field;
    QString title;
    QList<int> values; // the chips' choices
    QString suffix;
    // the chips' number, the pickers' id or rules, the read-only text; the
    // impostor form's {mode, theme, rules}
    QVariant value;

    // {key, kind, field, title, values, suffix, value}; `key` changes with
    // the kind, so a row that turns from control to read-only is rebuilt.
    QVariantMap toMap() const;
    friend bool operator==(const SettingsRow &, const SettingsRow &) = default;
};

// The card's rows for `room`, in order, as the host or a guest sees them.
QList<SettingsRow> settingsRows(const GameRoom &room, bool isHost);

// The rules as a room of `gameId` keeps them: the impostor game's rule ids
// in table order, each once; for any other game the card game's rule ids
// and "id#n" limits, in the given order, repeats kept.
QStringList sanitizedRules(const QString &gameId, const QStringList &rules);

// `settings` with `field` set to `value` (rules sanitised for the game).
MatchSettings withSetting(const MatchSettings &settings, const QString &gameId, const QString &field,
                          const QVariant &value);

} // namespace velmorra

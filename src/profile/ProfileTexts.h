#pragma once

#include <QDateTime>
#include <QList>
#include <QString>

namespace velmorra {

struct PlayerProgress;

// The derived values and texts of the profile tab, the ranking and the
// history, in French whatever the machine's locale.
namespace ProfileTexts {

inline constexpr int xpPerLevel = 500;

int level(qint64 xp);
int xpInLevel(qint64 xp);
double ringFraction(qint64 xp);
// "120 / 500 XP vers le niveau 3".
QString xpLine(qint64 xp);
// "@zoe_martin · Niveau 2": the pseudo without accents, lower case.
QString handleLine(const QString &pseudo, qint64 xp);
// First and last name joined, spaces and tabs (not line breaks) trimmed.
QString nameLine(const QString &firstName, const QString &lastName);

struct Badge {
    QString symbol;
    QString title;
    bool unlocked = false;
    bool operator==(const Badge &) const = default;
};
QList<Badge> badges(const PlayerProgress &progress);

// Points with the French thousands separator (U+202F), as Qt's French locale writes them.
QString points(qint64 value);
// Indices into the ranking of the podium's columns, left to right: 2, 1, 3.
QList<int> podiumOrder(int count);
// The spoken label of a podium column: "2e, Lina, 340 points".
QString podiumLabel(int rank, const QString &name, int points);

// "1er", "2e", …
QString rankText(int rank);
// "+40 XP".
QString xpGain(int xp);
// "4 joueurs · hier".
QString playersLine(int players, const QDateTime &date, const QDateTime &now);
// How long ago, from our own French table: "maintenant", "il y a 5 minutes",
// "hier", "avant-hier", "la semaine dernière", "il y a 3 mois", …
QString historyDate(const QDateTime &then, const QDateTime &now);

// "5 mars 2001" from "2001-03-05"; empty unless the text holds exactly three
// numbers (other pieces dropped) naming a real day.
QString birthText(const QString &birthDate);

} // namespace ProfileTexts

} // namespace velmorra

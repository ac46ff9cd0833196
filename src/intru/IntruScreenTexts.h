#pragma once

#include "intru/IntruEngine.h"
#include "intru/IntruRule.h"

#include <QColor>
#include <QList>
#include <QString>

#include <optional>

namespace velmorra {

// What the online impostor screen writes and paints from the engine's state:
// titles, instructions, hints, chips, tints and the checks of the dock.
// Pure functions, so every case is pinned by a table.
namespace IntruScreenTexts {

inline constexpr int clueLimit = 24;

QColor accent();
QColor impostorRed();
QColor ghostViolet();

QColor backgroundTint(const IntruEngine &e);
QColor phaseTint(const IntruEngine &e);
QString phaseTitle(const IntruEngine &e);
QString instruction(const IntruEngine &e);
QString hint(const IntruEngine &e);
// "Manche 2/3 · Tour 1"
QString roundLine(int round, int rounds, int cycle);

QString dealTitle(const std::optional<IntruRole> &role);
QString mixLine(const std::optional<IntruMix> &mix, int players);

struct Chip {
    QString text;
    QString symbol;
    QColor tint;
    bool filled = false;
    friend bool operator==(const Chip &, const Chip &) = default;
};
// Theme, mode, then the counts (or "? imposteur" when hidden).
QList<Chip> chips(const IntruEngine &e);
// The active rules in the engine's order, unknown ids skipped.
QList<IntruRule> ruleIcons(const QStringList &ids);

// The refusal of the clue being typed; none for an empty field or outside
// the local turn.
std::optional<QString> liveClueProblem(const IntruEngine &e, const QString &clueText);
// The first `limit` user-perceived characters of `text`.
QString capped(const QString &text, int limit = clueLimit);
// Spaces and tabs removed at both ends; line breaks stay.
QString trimmedBlanks(const QString &text);

// Where a quick reaction goes: the speaker while someone else gives a clue.
std::optional<int> quickTarget(const IntruEngine &e);

// What a seat of the table shows.
struct SeatLook {
    bool isSpeaker = false;
    bool isMyTarget = false;
    bool canBeVoted = false;
    bool isCandidate = false;
    bool showsVoted = false;
    int votes = 0;
};
SeatLook seatLook(const IntruEngine &e, int index);

} // namespace IntruScreenTexts
} // namespace velmorra

#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace velmorra {

// The words of the table's plain overlays: the Originals button, the
// round-over and match-over cards, the rules sheet and the opponent badges.
namespace UnoOverlayTexts {

// The Originals button: a special move that can be played now lights it up.
struct OriginalsLabel {
    QString text;
    bool available = false;
};
OriginalsLabel originalsLabel(bool canBreath, bool canHeist);

QString roundOverTitle(int round, int rounds);
// `winner` is a seat index; the local player is seat 0, whatever the names.
QString roundOverHeadline(std::optional<int> winner, const QString &winnerName);
QString roundOverPoints(int points);
// The offline button, or online the waiting line.
QString nextRoundLabel(bool online, int round, int rounds);

QString matchSummary(int roundsWon, int score);
// Online room matches offer no rematch.
bool rematchOffered(bool online, bool roomMatch);
QString rematchLabel(bool online);

// The rules sheet: the six rules of the game, one row per entry of the match's
// rules that names a special move (in list order), and the closing line.
const QStringList &gameRules();
QStringList originalsRows(const QStringList &rules);
QString rulesFooter(bool online);

// An opponent's status line and how it reads.
struct BadgeStatus {
    enum Tone { neutral, accent, danger };
    QString text;
    Tone tone = neutral;
    bool heavy = false;
};
BadgeStatus badgeStatus(int count, bool active, bool doubted);
// The last-card mark on the avatar: empty unless one card is left.
QString lastCardMark(int count, bool saidLast);
QString badgeAccessibleName(const QString &name, int count, bool active);

} // namespace UnoOverlayTexts

} // namespace velmorra

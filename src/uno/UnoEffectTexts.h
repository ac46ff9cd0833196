#pragma once

#include "uno/UnoTypes.h"

#include <QList>
#include <QString>

namespace velmorra::UnoEffectTexts {

// The palette entry a text is drawn in; views map it to their colour.
enum class Tint { accent, danger, jadeBright };
QString tintName(Tint tint); // "accent", "danger", "jadeBright"

// Who is who is decided by seat index: 0 is the local player, whatever the
// seats are called. A seat outside the table has a blank name.
QString seatName(const QList<UnoSeat> &seats, int seat);

// The bluff verdict.
QString verdictSentence(const QList<UnoSeat> &seats, const UnoVerdict &verdict);
QString revealCaption(const QList<UnoSeat> &seats, const UnoVerdict &verdict, bool turned);
QString penaltyLine(const QList<UnoSeat> &seats, const UnoVerdict &verdict);
QString stampText(const UnoVerdict &verdict);
Tint stampTint(const UnoVerdict &verdict);

// The last-breath duel's outcome line and its colour.
QString duelLine(const QList<UnoSeat> &seats, const UnoDuel &duel);
Tint duelTint(const UnoDuel &duel);

// The heist overlay's message; `dimmed`: drawn at opacity 0.9.
struct HeistMessage {
    QString text;
    bool dimmed = false;
};
HeistMessage heistMessage(const QList<UnoSeat> &seats, const UnoHeistOffer &offer);

// "1 carte", "2 cartes"; 0 is singular too.
QString cardCount(int count);
// The share of a countdown still to run: secondsLeft / total, within 0 and 1.
double remainingFraction(double secondsLeft, double total);
// The accusation chip's window and the heist ring's span, in seconds.
inline constexpr double accuseSpan = 4.5;
inline constexpr double heistSpan = 5;
// The heist ring turns to danger below this share.
inline constexpr double heistDangerBelow = 0.4;

// The ONE flash's caption under the word.
QString oneCaption(const QString &name, bool isMe);
// The penalty badge's lines: "OUBLIÉ !" above the count for a forgotten
// call, else the count alone.
QString penaltyHeadline(const QString &reason);
QString penaltyCount(int count);

} // namespace velmorra::UnoEffectTexts

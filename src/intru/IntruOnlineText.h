#pragma once

#include "intru/IntruRole.h"

#include <QColor>
#include <QList>
#include <QPair>
#include <QString>

#include <optional>

namespace velmorra {

// The texts and rules of the online impostor match's views (seats, stage
// cards, phase stages, notebook, rules sheet, result), from plain values.
namespace IntruOnlineText {

// The local player is "Toi" everywhere on the table.
QString displayName(bool isMe, const QString &name);

// One seat as its view draws it.
struct Seat {
    bool isMe = false;
    QString name;
    bool alive = true;
    std::optional<IntruRole> role; // none while hidden
    bool isSpeaker = false;
    bool isMyTarget = false;
    bool isCandidate = false;
    int votes = 0;
    bool hasClue = false;
    QString clueText;
    bool cluePass = false;
};
// The ring around the avatar: the first rule that holds; clear for none.
QColor ringColor(const Seat &seat);
// What the screen reader says of the seat ("éliminé" without the dot).
QString seatSpoken(const Seat &seat);

// The clue just spoken: 27 pt up to 14 user-perceived characters, else 20.
int spokenPointSize(const QString &text);
QString spokenWords(const QString &text, bool pass);

QString eliminationHeadline(bool isMe, const QString &name);
// The real count: "0 voix", "1 voix", "4 voix".
QString voteCount(int votes);

QString guessTitle(bool isMe, const QString &name);
QString guessWaiting(bool isMe, const QString &name);
// The guess between guillemets, "…" for an empty one.
QString guessShown(const QString &text);
QString guessVerdict(bool right);

struct Winner {
    QString symbol;
    QString title; // shown upper-cased
    QColor tint;
};
Winner winner(IntruTeam team);
QString outcome(bool myTeamWon);
// "+150" for a gain, "0" otherwise.
QString gainLabel(int gain);
// The catalogue title of a theme id; an unknown id shows as sent.
QString themeCaption(const QString &themeId);

// A chip's cycle label: "T2".
QString cycleLabel(int cycle);
// A pass reads "passe".
QString chipText(const QString &text, bool pass);
// A living player's role stays hidden in the notebook until the round is over.
bool notebookShowsRole(bool roleKnown, bool alive, bool roundOver);

// The rules sheet's fixed points table: (label, value) rows.
QList<QPair<QString, QString>> pointsTable();

// The result's heading for a place; `ranked` is whether the local player is
// in the standings at all: one who is not sees the neutral variant.
struct Rank {
    QString symbol;
    bool gold = false; // gold crown, else the accent masks
    QString title;
    bool confetti = false;
};
Rank rank(int myRank, bool ranked);
// "<score> points en <rounds> manche(s)".
QString scoreLine(int score, int rounds);
QString xpPill(int earned);

} // namespace IntruOnlineText
} // namespace velmorra

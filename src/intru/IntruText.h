#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace velmorra {

// The impostor game's word police: whether a clue may be sent and whether a
// last-chance guess names the civils' word. Pure functions; the lookup tables
// are built once, since the clue check runs on every keystroke.
namespace IntruText {

// None when the clue may be sent, else the message the clue field shows.
// `word` is none for a player without a word; `said` holds the clues already
// given in the round.
std::optional<QString> clueProblem(const QString &clue, const std::optional<QString> &word,
                                   const QStringList &said);

// True when the clue says the word in one of the recognised disguises.
bool clueLeaks(const QString &clue, const QString &word);

// True when the guess counts as the word, with a small typing tolerance.
bool isRightGuess(const QString &guess, const QString &word);

// The folded words of a text, each of 4 characters or more losing a final
// "s" or "x".
QStringList words(const QString &text);

// The look-alike-proof folding used by the leak and repeat tests.
QString hardFold(const QString &text);

// The soft folding used for counting words: lower case, no accents, runs of
// anything but a-z and 0-9 turned into single spaces.
QString fold(const QString &text);

// User-perceived characters, as the clue limit counts them.
int characterCount(const QString &text);

bool isStopword(const QString &word);

} // namespace IntruText

} // namespace velmorra

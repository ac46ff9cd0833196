#pragma once

#include <QByteArray>
#include <QList>
#include <QStringList>

namespace velmorra {

// One question of the bank file; its first choice is the right one.
struct QuizBankEntry {
    QString theme;   // quiz theme id
    qint64 level = 0; // 1 easy, 2 medium, 3 hard
    QString category;
    QString text;    // also its identity in the memory of recent questions
    QStringList choices;

    friend bool operator==(const QuizBankEntry &, const QuizBankEntry &) = default;
};

namespace QuizBank {

// The answer buttons have four letters, so a question offers at most four.
inline constexpr qsizetype maxChoices = 4;

// Decodes a bank file: one JSON array of entries. All or nothing: a body
// that is not such an array, or one entry missing a key, holding a value of
// another type or offering no choice, gives an empty bank. An entry with
// more than four choices is left out on its own.
QList<QuizBankEntry> decode(const QByteArray &json);

// The bank shipped with the app, read and decoded once per process.
const QList<QuizBankEntry> &shipped();

} // namespace QuizBank

} // namespace velmorra

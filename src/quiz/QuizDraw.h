#pragma once

#include "quiz/QuizBank.h"
#include "quiz/QuizQuestion.h"

#include <optional>

class QRandomGenerator;

namespace velmorra {

// Picks the questions of an offline match from the bank: the chosen theme
// first, levels near the chosen difficulty before the others, recently drawn
// questions pushed back, with random variety. An empty bank falls back to
// the built-in pool.
class QuizDraw {
public:
    static constexpr qsizetype recentLimit = 400;

    // `recent` holds the texts of the last drawn bank questions, oldest
    // first. It lives as long as the process and is never saved: the app
    // passes processRecent(), tests their own list.
    QuizDraw(QList<QuizBankEntry> bank, QStringList &recent, QRandomGenerator &random);
    static QStringList &processRecent();

    // The most questions one match can have.
    qsizetype capacity() const;

    // At most `count` questions, their choices reshuffled.
    QList<QuizQuestion> draw(const QString &theme, const QString &difficulty, qsizetype count);

    QStringList recent() const;

    // 1, 2, 3 for "easy", "medium", "hard"; no preference otherwise.
    static std::optional<qint64> level(const QString &difficulty);

private:
    QList<QuizQuestion> drawFromPool(qsizetype count);
    void remember(const QStringList &texts);

    QList<QuizBankEntry> m_bank;
    QStringList &m_recent;
    QRandomGenerator &m_random;
};

} // namespace velmorra

/*
 * Ranks the bank for one match, takes the best entries, records their texts and hands them out in
 * shuffled order. The record feeds the next draw through the recent list, held by reference, so
 * draws sharing a list push back each other's questions.
 */
#include "quiz/QuizDraw.h"

#include "quiz/QuizPool.h"
#include "quiz/Shuffle.h"

#include <QSet>

#include <algorithm>

namespace velmorra {

QuizDraw::QuizDraw(QList<QuizBankEntry> bank, QStringList &recent, QRandomGenerator &random)
    : m_bank(std::move(bank)), m_recent(recent), m_random(random)
{
}

QStringList &QuizDraw::processRecent()
{
    static QStringList recent;
    return recent;
}

qsizetype QuizDraw::capacity() const
{
    return m_bank.isEmpty() ? QuizPool::questions().size() : m_bank.size();
}

std::optional<qint64> QuizDraw::level(const QString &difficulty)
{
    if (difficulty == QLatin1String("easy"))
        return 1;
    if (difficulty == QLatin1String("medium"))
        return 2;
    if (difficulty == QLatin1String("hard"))
        return 3;
    return std::nullopt;
}

QStringList QuizDraw::recent() const
{
    return m_recent;
}

QList<QuizQuestion> QuizDraw::draw(const QString &theme, const QString &difficulty, qsizetype count)
{
    count = qMax<qsizetype>(0, count);
    if (m_bank.isEmpty())
        return drawFromPool(count);

    const auto target = level(difficulty);
    // Kept in a local because recent() returns by value: two calls would give iterators of two
    // different lists.
    const auto recentTexts = recent();
    const QSet<QString> seen(recentTexts.begin(), recentTexts.end());
    const bool everyTheme = theme == QLatin1String("all");

    struct Keyed {
        double key;
        const QuizBankEntry *entry;
    };
    // Each group is ordered on its own: recency counts as one level away and
    // the random part keeps equal candidates in no fixed order.
    const auto ordered = [&](bool inTheme) {
        QList<Keyed> group;
        for (const auto &entry : m_bank) {
            // When all themes are wanted, the first group takes the whole bank; the second is then
            // skipped below, or each entry would come twice.
            if (!everyTheme && (entry.theme == theme) != inTheme)
                continue;
            double key = seen.contains(entry.text) ? 1.0 : 0.0;
            if (target)
                key += double(qAbs(entry.level - *target));
            // The random part stays below 0.99, so it cannot bridge a whole step. For "medium"
            // (2), an unseen level 2 gets 0 to 0.99, a seen level 2 or an unseen level 3 gets 1 to
            // 1.99, a seen level 3 gets 2 to 2.99.
            key += m_random.bounded(0.99);
            group.append({key, &entry});
        }
        std::stable_sort(group.begin(), group.end(),
                         [](const Keyed &a, const Keyed &b) { return a.key < b.key; });
        return group;
    };
    auto candidates = ordered(true);
    // Placed behind the theme's own entries, so other themes serve just to fill a match the theme
    // is too small for.
    if (!everyTheme)
        candidates += ordered(false);

    QList<const QuizBankEntry *> picked;
    QStringList texts;
    for (qsizetype i = 0; i < qMin(count, candidates.size()); ++i) {
        picked.append(candidates.at(i).entry);
        texts.append(candidates.at(i).entry->text);
    }
    remember(texts);
    shuffleInPlace(picked, m_random);

    QList<QuizQuestion> questions;
    for (const auto *entry : picked) {
        // The bank lists the right choice first, hence answer 0 until shuffled.
        const QuizQuestion fromFile{QUuid::createUuid(), entry->category, entry->text, entry->choices, 0};
        questions.append(fromFile.shuffled(m_random));
    }
    return questions;
}

QList<QuizQuestion> QuizDraw::drawFromPool(qsizetype count)
{
    // Theme, difficulty and the recent list play no part here.
    auto pool = QuizPool::questions();
    shuffleInPlace(pool, m_random);
    QList<QuizQuestion> questions;
    for (qsizetype i = 0; i < qMin(count, pool.size()); ++i)
        questions.append(pool.at(i).shuffled(m_random));
    return questions;
}

void QuizDraw::remember(const QStringList &texts)
{
    if (texts.isEmpty())
        return;
    m_recent += texts;
    // New texts go last, so the cut drops the oldest: 395 kept plus 10 new make 405, and the first
    // 5 go.
    if (m_recent.size() > recentLimit)
        m_recent = m_recent.mid(m_recent.size() - recentLimit);
}

} // namespace velmorra

/*
 * Runs the whole search in the constructor: the query is trimmed, matched against the catalogue
 * and the hits are stored in catalogue order. block() then only reads that result.
 */
#include "hub/GameSearch.h"

#include "core/TextFold.h"

namespace velmorra {

namespace {

bool isBlank(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t');
}

// Line breaks are kept: only what a person types around a word goes.
QString trimBlanks(const QString &text)
{
    // For " uno " from stops at 1 and to at 4, giving mid(1, 3). On all-blank text from reaches
    // to, the second loop is skipped and the result is empty.
    qsizetype from = 0;
    qsizetype to = text.size();
    while (from < to && isBlank(text.at(from)))
        ++from;
    while (to > from && isBlank(text.at(to - 1)))
        --to;
    return text.mid(from, to - from);
}

} // namespace

GameSearch::GameSearch(QString query)
    : m_query(std::move(query)), m_trimmed(trimBlanks(m_query))
{
    // A blank query leaves the results empty, which block() reports as categories and not as
    // noResult.
    if (m_trimmed.isEmpty())
        return;
    for (const auto &game : GameMode::catalog()) {
        if (foldedContains(game.title, m_trimmed) || foldedContains(game.familyTitle(), m_trimmed)
            || foldedContains(game.tagline, m_trimmed))
            m_results.append(game);
    }
}

GameSearch::Block GameSearch::block() const
{
    if (m_trimmed.isEmpty())
        return Block::categories;
    return m_results.isEmpty() ? Block::noResult : Block::results;
}

QString GameSearch::noResultText() const
{
    return QStringLiteral("Aucun jeu ne correspond à « ") + m_query + QStringLiteral(" ».");
}

} // namespace velmorra

#pragma once

#include "games/GameMode.h"

#include <QList>
#include <QString>

namespace velmorra {

// The catalogue search of the play tab. The query is trimmed of spaces and
// tabs only; a game is kept when its title, family name or tagline contains
// it, ignoring case and accents. Ids and rules are not searched.
class GameSearch {
public:
    enum class Block { categories, noResult, results };

    explicit GameSearch(QString query);

    const QList<GameMode> &results() const { return m_results; }
    Block block() const;
    // "Aucun jeu ne correspond à « query »." with the query as typed.
    QString noResultText() const;

private:
    QString m_query;
    QString m_trimmed;
    QList<GameMode> m_results;
};

} // namespace velmorra

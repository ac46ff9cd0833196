/*
 * Presents the players to QML as a ranked list. update() builds the wanted rows from the order
 * given by QuizScreenRules and lets reconcile() bring the current rows to that state, while data()
 * only reads the stored rows.
 */
#include "quiz/QuizRankingModel.h"

#include "quiz/QuizEngine.h"
#include "quiz/QuizScreenRules.h"

namespace velmorra {

int QuizRankingModel::rowCount(const QModelIndex &parent) const
{
    // A flat list: rows have no children.
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant QuizRankingModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    const auto &row = m_rows.at(index.row());
    switch (role) {
    case PlaceRole: return row.place;
    case NameRole:
    case Qt::DisplayRole: return row.name;
    case ScoreRole: return row.score;
    case IsYouRole: return row.isYou;
    default: return {};
    }
}

QHash<int, QByteArray> QuizRankingModel::roleNames() const
{
    return {{PlaceRole, "place"}, {NameRole, "name"}, {ScoreRole, "score"}, {IsYouRole, "isYou"}};
}

void QuizRankingModel::update(const QList<QuizPlayer> &players)
{
    QList<Row> target;
    const auto order = QuizScreenRules::ranking(players);
    for (qsizetype place = 0; place < order.size(); ++place) {
        const auto &player = players.at(order.at(place));
        // order holds seat positions, so its first entry, 2 for example, becomes the row keyed 2
        // with place 1.
        target.append({order.at(place), int(place) + 1, player.id, player.score,
                       player.id == QuizEngine::localPlayer});
    }
    reconcile(m_rows, target, [](const Row &row) { return row.position; });
}

} // namespace velmorra

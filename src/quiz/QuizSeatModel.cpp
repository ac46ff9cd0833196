/*
 * Keeps one row of display values per player and serves them to views by role. Each update derives
 * a complete target list from the players and the phase through the screen rules, then passes it
 * to reconcile with the current rows. Data reads only the stored rows, so a change in the engine
 * shows after the next update and not before.
 */
#include "quiz/QuizSeatModel.h"

#include "quiz/QuizScreenRules.h"

namespace velmorra {

int QuizSeatModel::rowCount(const QModelIndex &parent) const
{
    // The list is flat: a valid parent is a row, and rows have no children.
    return parent.isValid() ? 0 : int(m_seats.size());
}

QVariant QuizSeatModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_seats.size())
        return {};
    const auto &seat = m_seats.at(index.row());
    switch (role) {
    case NameRole:
    case Qt::DisplayRole: return seat.name;
    case ScoreRole: return seat.score;
    case AnsweredRole: return seat.answered;
    case RingToneRole: return seat.ringTone;
    case LeaderRole: return seat.leader;
    case GainTextRole: return seat.gainText;
    default: return {};
    }
}

QHash<int, QByteArray> QuizSeatModel::roleNames() const
{
    return {{NameRole, "name"},         {ScoreRole, "score"},   {AnsweredRole, "answered"},
            {RingToneRole, "ringTone"}, {LeaderRole, "leader"}, {GainTextRole, "gainText"}};
}

void QuizSeatModel::update(const QList<QuizPlayer> &players, QuizEngine::Phase phase)
{
    const auto leader = QuizScreenRules::leader(players);
    QList<Seat> target;
    for (qsizetype i = 0; i < players.size(); ++i) {
        const auto &player = players.at(i);
        // The player's id doubles as the shown name. An empty leader equals no index, so a tie
        // marks no row.
        target.append({i, player.id, player.score, player.answered, int(QuizScreenRules::ringTone(phase, player)),
                       leader == i, QuizScreenRules::gainLabel(phase, player)});
    }
    reconcile(m_seats, target, [](const Seat &seat) { return seat.position; });
}

} // namespace velmorra

#pragma once

#include "core/KeyedListModel.h"
#include "quiz/QuizPlayer.h"

namespace velmorra {

// The result's ranking: the seats by score, highest first, equal scores in
// seat order. Rows are keyed by seat position, so a seat that changes place
// moves its row.
class QuizRankingModel : public KeyedListModel {
    Q_OBJECT
public:
    enum Role { PlaceRole = Qt::UserRole + 1, NameRole, ScoreRole, IsYouRole };

    struct Row {
        qsizetype position = 0;
        int place = 0;
        QString name;
        qint64 score = 0;
        bool isYou = false;
        friend bool operator==(const Row &, const Row &) = default;
    };

    using KeyedListModel::KeyedListModel;

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    const QList<Row> &rows() const { return m_rows; }
    void update(const QList<QuizPlayer> &players);

private:
    QList<Row> m_rows;
};

} // namespace velmorra

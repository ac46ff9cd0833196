#pragma once

#include "core/KeyedListModel.h"
#include "quiz/QuizEngine.h"

namespace velmorra {

// The players strip: one row per seat, keyed by seat position (two players
// may show the same name), with what a column shows of it.
class QuizSeatModel : public KeyedListModel {
    Q_OBJECT
public:
    enum Role { NameRole = Qt::UserRole + 1, ScoreRole, AnsweredRole, RingToneRole, LeaderRole, GainTextRole };

    struct Seat {
        qsizetype position = 0;
        QString name;
        qint64 score = 0;
        bool answered = false;
        int ringTone = 0;
        bool leader = false;
        QString gainText;
        friend bool operator==(const Seat &, const Seat &) = default;
    };

    using KeyedListModel::KeyedListModel;

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    const QList<Seat> &seats() const { return m_seats; }
    void update(const QList<QuizPlayer> &players, QuizEngine::Phase phase);

private:
    QList<Seat> m_seats;
};

} // namespace velmorra

#pragma once

#include "core/KeyedListModel.h"

#include <QList>
#include <QString>
#include <QVariant>

namespace velmorra {

// A list of records (friends, people, requests, feed items) keyed by their
// `id`: each assignment keeps the rows whose id stays, so a delegate lives as
// long as its player does. A row whose place changes among the others (a
// friend gone offline) is moved alone, not the rows it passes: a view keeps
// its reader's place by the rows that stay. Delegates read `model.key` and
// `model.record`.
class RecordList : public KeyedListModel {
    Q_OBJECT
public:
    using KeyedListModel::KeyedListModel;

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // The row of `staying`, where `records` keep it among the others, is
    // never the one moved: the rows around it move instead.
    template<class T>
    void assign(const QList<T> &records, const QString &staying = {})
    {
        QList<Row> target;
        QStringList order;
        target.reserve(records.size());
        order.reserve(records.size());
        for (const auto &record : records) {
            target.append({record.id, QVariant::fromValue(record)});
            order.append(record.id);
        }
        const bool moved = moveOutOfOrderRows(order, staying);
        if (reconcile(m_rows, target, [](const Row &row) { return row.key; }) || moved)
            emit rowsUpdated();
    }

    Q_INVOKABLE QVariant get(int row) const;
    Q_INVOKABLE QString keyAt(int row) const;
    // The row holding `key`, or -1.
    Q_INVOKABLE int indexOf(const QString &key) const;
    QStringList keys() const;

signals:
    // After the insertions, removals, moves and changes of one assignment,
    // all told: views have taken them in.
    void rowsUpdated();

private:
    // Puts the rows that `order` keeps in its order by moving the fewest of
    // them, each on its own, never the row of `staying`; the others keep
    // their places. Returns whether a row moved.
    bool moveOutOfOrderRows(const QStringList &order, const QString &staying);

    struct Row {
        QString key;
        QVariant record;
        bool operator==(const Row &) const = default;
    };
    QList<Row> m_rows;
};

} // namespace velmorra

#pragma once

#include "core/KeyedListModel.h"

#include <QList>
#include <QString>
#include <QVariant>

namespace velmorra {

// A list of records (friends, people, requests, feed items) keyed by their
// `id`: each assignment keeps the rows whose id stays, so a delegate lives as
// long as its player does. Delegates read `model.key` and `model.record`.
class RecordList : public KeyedListModel {
    Q_OBJECT
public:
    using KeyedListModel::KeyedListModel;

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    template<class T>
    void assign(const QList<T> &records)
    {
        QList<Row> target;
        target.reserve(records.size());
        for (const auto &record : records)
            target.append({record.id, QVariant::fromValue(record)});
        reconcile(m_rows, target, [](const Row &row) { return row.key; });
    }

    Q_INVOKABLE QVariant get(int row) const;
    QStringList keys() const;

private:
    struct Row {
        QString key;
        QVariant record;
        bool operator==(const Row &) const = default;
    };
    QList<Row> m_rows;
};

} // namespace velmorra

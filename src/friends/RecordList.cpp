#include "friends/RecordList.h"

namespace velmorra {

namespace {

enum Role { keyRole = Qt::UserRole + 1, recordRole };

} // namespace

int RecordList::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant RecordList::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    const auto &row = m_rows.at(index.row());
    switch (role) {
    case keyRole:
        return row.key;
    case recordRole:
        return row.record;
    default:
        return {};
    }
}

QHash<int, QByteArray> RecordList::roleNames() const
{
    return {{keyRole, "key"}, {recordRole, "record"}};
}

QVariant RecordList::get(int row) const
{
    return row >= 0 && row < m_rows.size() ? m_rows.at(row).record : QVariant();
}

QString RecordList::keyAt(int row) const
{
    return row >= 0 && row < m_rows.size() ? m_rows.at(row).key : QString();
}

int RecordList::indexOf(const QString &key) const
{
    for (int i = 0; i < m_rows.size(); ++i) {
        if (m_rows.at(i).key == key)
            return i;
    }
    return -1;
}

QStringList RecordList::keys() const
{
    QStringList out;
    for (const auto &row : m_rows)
        out.append(row.key);
    return out;
}

} // namespace velmorra

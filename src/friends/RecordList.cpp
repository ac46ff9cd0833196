#include "friends/RecordList.h"

#include <algorithm>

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

bool RecordList::moveOutOfOrderRows(const QStringList &order, const QString &staying)
{
    // Each row's place in `order`, the n-th row of a key standing for its
    // n-th place there, as the reconciliation pairs them; -1 for a row that
    // leaves.
    QHash<QString, QList<int>> placesOf;
    for (int i = 0; i < order.size(); ++i)
        placesOf[order.at(i)].append(i);
    QHash<QString, int> paired;
    QList<int> place;
    place.reserve(m_rows.size());
    for (const auto &row : std::as_const(m_rows)) {
        const auto places = placesOf.constFind(row.key);
        int &n = paired[row.key];
        place.append(places != placesOf.cend() && n < places->size() ? places->at(n++) : -1);
    }

    // The longest run of rows already in order stays where it is, with the
    // staying row in it: the rows out of order with it are left out.
    const int stays = staying.isEmpty() ? -1 : int(keys().indexOf(staying));
    const auto fitsStaying = [&](int i) {
        return stays < 0 || place.at(stays) < 0 || i == stays || (i < stays) == (place.at(i) < place.at(stays));
    };
    QList<int> tails;
    QList<int> previous(place.size(), -1);
    for (int i = 0; i < place.size(); ++i) {
        if (place.at(i) < 0 || !fitsStaying(i))
            continue;
        const auto at = std::lower_bound(tails.begin(), tails.end(), place.at(i),
                                         [&](int row, int p) { return place.at(row) < p; });
        if (at != tails.begin())
            previous[i] = *(at - 1);
        if (at == tails.end())
            tails.append(i);
        else
            *at = i;
    }
    QList<bool> settled(place.size());
    for (int i = tails.isEmpty() ? -1 : tails.last(); i >= 0; i = previous.at(i))
        settled[i] = true;
    if (stays >= 0 && place.at(stays) >= 0)
        settled[stays] = true;

    // Each other row, in the order's order, goes between the settled rows
    // that come before and after it there.
    QList<int> moving;
    for (int i = 0; i < place.size(); ++i) {
        if (place.at(i) >= 0 && !settled.at(i))
            moving.append(place.at(i));
    }
    std::sort(moving.begin(), moving.end());
    bool moved = false;
    for (const int p : std::as_const(moving)) {
        const int from = int(place.indexOf(p));
        int last = -1;
        int next = int(place.size());
        for (int i = 0; i < place.size(); ++i) {
            if (!settled.at(i))
                continue;
            if (place.at(i) < p)
                last = i;
            else if (next == place.size())
                next = i;
        }
        settled[from] = true;
        if (last < from && from < next)
            continue;
        const int before = last + 1;
        const int to = before > from ? before - 1 : before;
        beginMoveRows({}, from, from, {}, before);
        m_rows.move(from, to);
        place.move(from, to);
        settled.move(from, to);
        endMoveRows();
        moved = true;
    }
    return moved;
}

} // namespace velmorra

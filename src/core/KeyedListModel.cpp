/*
 * Serves a list of maps to views, with one role for each configured field name. New rows are
 * handed to the base class's reconcile, which edits m_rows in place by key. Role numbers start at
 * Qt::UserRole + 1 in the order of m_roles, and data and roleNames must agree on that numbering.
 */
#include "core/KeyedListModel.h"

namespace velmorra {

int KeyedList::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant KeyedList::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    // Qt::UserRole + 1 maps to field 0. Built-in roles such as Qt::DisplayRole come out negative
    // and get an empty value.
    const auto at = role - Qt::UserRole - 1;
    if (at < 0 || at >= m_roles.size())
        return {};
    return m_rows.at(index.row()).value(m_roles.at(at));
}

QHash<int, QByteArray> KeyedList::roleNames() const
{
    QHash<int, QByteArray> names;
    for (int i = 0; i < m_roles.size(); ++i)
        names.insert(Qt::UserRole + 1 + i, m_roles.at(i).toUtf8());
    return names;
}

void KeyedList::setKeyRole(const QString &role)
{
    if (role == m_keyRole)
        return;
    m_keyRole = role;
    emit keyRoleChanged();
}

void KeyedList::setRoles(const QStringList &roles)
{
    if (roles == m_roles)
        return;
    // Views cache role names when they attach, so the rows are reset with them.
    beginResetModel();
    m_roles = roles;
    endResetModel();
    emit rolesChanged();
}

QVariantList KeyedList::rows() const
{
    QVariantList list;
    list.reserve(m_rows.size());
    for (const auto &row : m_rows)
        list.append(row);
    return list;
}

void KeyedList::setRows(const QVariantList &rows)
{
    QList<QVariantMap> target;
    target.reserve(rows.size());
    for (const auto &row : rows)
        target.append(row.toMap());
    const auto &key = m_keyRole;
    // Keys are compared as text, as in indexOf, so the number 5 and the string "5" are the same
    // key.
    if (reconcile(m_rows, target, [&key](const QVariantMap &row) { return row.value(key).toString(); }))
        emit rowsChanged();
}

QVariantMap KeyedList::get(int row) const
{
    return m_rows.value(row);
}

int KeyedList::indexOf(const QVariant &key) const
{
    const auto wanted = key.toString();
    for (int i = 0; i < m_rows.size(); ++i) {
        // With repeated keys, the first row wins.
        if (m_rows.at(i).value(m_keyRole).toString() == wanted)
            return i;
    }
    return -1;
}

} // namespace velmorra

#pragma once

#include <QAbstractListModel>
#include <QHash>
#include <QStringList>
#include <QVariantList>

#include <type_traits>

namespace velmorra {

// A list model whose rows keep their identity across updates. `reconcile`
// turns the current rows into the target list by removing, inserting, moving
// and updating rows in place, so views keep their delegates (and can animate
// a row that moves) instead of rebuilding the whole list.
class KeyedListModel : public QAbstractListModel {
    Q_OBJECT
    Q_PROPERTY(int count READ rowCount NOTIFY countChanged)
public:
    using QAbstractListModel::QAbstractListModel;

signals:
    void countChanged();

protected:
    // Returns whether anything changed. Keys may repeat: the n-th row with a
    // key stands for the n-th target with that key.
    template <class T, class KeyOf>
    bool reconcile(QList<T> &rows, const QList<T> &target, KeyOf keyOf);
};

template <class T, class KeyOf>
bool KeyedListModel::reconcile(QList<T> &rows, const QList<T> &target, KeyOf keyOf)
{
    if (rows == target)
        return false;
    const auto before = rows.size();

    // Rows whose key is gone, or repeated beyond its count in the target, leave.
    QHash<std::decay_t<decltype(keyOf(target.value(0)))>, int> wanted;
    for (const auto &row : target)
        ++wanted[keyOf(row)];
    QList<qsizetype> leaving;
    for (qsizetype i = 0; i < rows.size(); ++i) {
        int &left = wanted[keyOf(rows.at(i))];
        if (left > 0)
            --left;
        else
            leaving.append(i);
    }
    for (auto it = leaving.crbegin(); it != leaving.crend(); ++it) {
        beginRemoveRows({}, int(*it), int(*it));
        rows.removeAt(*it);
        endRemoveRows();
    }

    // Walk the target order: move an existing row into place, or insert it.
    for (qsizetype at = 0; at < target.size(); ++at) {
        const auto &want = target.at(at);
        const auto key = keyOf(want);
        qsizetype from = -1;
        for (auto i = at; i < rows.size(); ++i) {
            if (keyOf(rows.at(i)) == key) {
                from = i;
                break;
            }
        }
        if (from < 0) {
            beginInsertRows({}, int(at), int(at));
            rows.insert(at, want);
            endInsertRows();
            continue;
        }
        if (from != at) {
            beginMoveRows({}, int(from), int(from), {}, int(at));
            rows.move(from, at);
            endMoveRows();
        }
        if (!(rows.at(at) == want)) {
            rows[at] = want;
            const auto changed = index(int(at));
            emit dataChanged(changed, changed);
        }
    }

    if (rows.size() != before)
        emit countChanged();
    return true;
}

// A QML list of plain rows (maps) keyed by one of their fields: assigning
// `rows` reconciles by that key. `roles` names the fields a delegate reads;
// it is fixed before the first rows arrive.
class KeyedList : public KeyedListModel {
    Q_OBJECT
    Q_PROPERTY(QString keyRole READ keyRole WRITE setKeyRole NOTIFY keyRoleChanged)
    Q_PROPERTY(QStringList roles READ roles WRITE setRoles NOTIFY rolesChanged)
    Q_PROPERTY(QVariantList rows READ rows WRITE setRows NOTIFY rowsChanged)
public:
    using KeyedListModel::KeyedListModel;

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    QString keyRole() const { return m_keyRole; }
    void setKeyRole(const QString &role);
    QStringList roles() const { return m_roles; }
    void setRoles(const QStringList &roles);
    QVariantList rows() const;
    void setRows(const QVariantList &rows);

    Q_INVOKABLE QVariantMap get(int row) const;
    Q_INVOKABLE int indexOf(const QVariant &key) const;

signals:
    void keyRoleChanged();
    void rolesChanged();
    void rowsChanged();

private:
    QString m_keyRole;
    QStringList m_roles;
    QList<QVariantMap> m_rows;
};

} // namespace velmorra

#pragma once

#include "base/Database.h"

#include <QCache>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

namespace velmorra::server {

// Ids bound as one parameter: a JSON array that a statement reads with
// `IN (SELECT value FROM json_each(?))`. One statement text serves a list of
// any length, so it is compiled once and meets no bound on parameters.
inline QString idList(const QList<qint64> &ids)
{
    QStringList texts;
    texts.reserve(ids.size());
    for (const auto id : ids)
        texts << QString::number(id);
    return QLatin1Char('[') + texts.join(QLatin1Char(',')) + QLatin1Char(']');
}

// Copies what `remembered` holds of these ids into `found` and returns the
// ids left to read.
template<typename T>
QList<qint64> takeRemembered(const QCache<qint64, T> &remembered, const QList<qint64> &ids, QHash<qint64, T> &found)
{
    QList<qint64> unknown;
    for (const auto id : ids) {
        if (const auto *known = remembered.object(id))
            found.insert(id, *known);
        else
            unknown.append(id);
    }
    return unknown;
}

// Keeps what was read of `id` in `remembered`. What a transaction read may
// hold its own writes: it is forgotten if they are rolled back.
template<typename T>
void remember(Database &db, QCache<qint64, T> &remembered, qint64 id, const T &value)
{
    remembered.insert(id, new T(value));
    if (db.inTransaction())
        db.onRollback([&remembered, id] { remembered.remove(id); });
}

} // namespace velmorra::server

#pragma once

#include <QList>
#include <QString>

namespace velmorra {

// The entry of a fixed table whose id equals `id` exactly, else its first entry.
template<typename Entry>
Entry entryNamed(const QList<Entry> &table, const QString &id)
{
    for (const auto &entry : table) {
        if (entry.id == id)
            return entry;
    }
    return table.first();
}

} // namespace velmorra

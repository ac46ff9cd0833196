#pragma once

#include "base/Database.h"

#include <optional>
#include <utility>

namespace velmorra::server {

// What one read of the database gave, given again until anything stored
// changes: a read every request makes, of data that seldom moves, costs one
// read per change.
template<typename T>
class KeptRead {
public:
    template<typename Read>
    T get(const Database &db, Read read)
    {
        const auto at = db.changesRun();
        if (m_kept && m_kept->first == at)
            return m_kept->second;
        T value = read();
        m_kept.emplace(at, value);
        return value;
    }

private:
    std::optional<std::pair<qint64, T>> m_kept; // with the count of changes it was read at
};

} // namespace velmorra::server

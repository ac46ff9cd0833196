#pragma once

#include "PlayerProgress.h"

namespace velmorra::server {

class Database;

// Each player's progress, kept as its JSON form; a player without a row has
// the zero progress.
class ProgressStore {
public:
    explicit ProgressStore(Database &db);

    PlayerProgress load(qint64 userId) const;
    void save(qint64 userId, const PlayerProgress &progress);

private:
    Database &m_db;
};

} // namespace velmorra::server

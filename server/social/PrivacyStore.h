#pragma once

#include "wire/WireAccount.h"

namespace velmorra::server {

class Database;

// Each player's privacy and notification switches. A player without a row
// has every switch on, read receipts included.
class PrivacyStore {
public:
    explicit PrivacyStore(Database &db);

    Wire::PrivacyBody load(qint64 userId) const; // readReceipts always set
    void save(qint64 userId, const Wire::PrivacyBody &settings); // readReceipts, when unset, is kept

private:
    Database &m_db;
};

} // namespace velmorra::server

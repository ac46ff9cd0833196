#pragma once

#include "wire/WireAccount.h"

#include <QHash>

namespace velmorra::server {

class Database;

// Each player's privacy and notification switches. A player without a row
// has every switch on, read receipts included. What is loaded is kept until
// `save` changes it (the table is written only here): lists of many people,
// a friend list's presence among them, read them per person.
class PrivacyStore {
public:
    explicit PrivacyStore(Database &db);

    Wire::PrivacyBody load(qint64 userId) const; // readReceipts always set
    void save(qint64 userId, const Wire::PrivacyBody &settings); // readReceipts, when unset, is kept

private:
    Wire::PrivacyBody read(qint64 userId) const;

    Database &m_db;
    // One small record per player asked: at most one per account.
    mutable QHash<qint64, Wire::PrivacyBody> m_kept;
};

} // namespace velmorra::server

#pragma once

#include "wire/WireAccount.h"

#include <QCache>

namespace velmorra::server {

class Database;

// Each player's privacy and notification switches. A player without a row
// has every switch on, read receipts included. What is loaded is kept until
// `save` changes it (the table is written only here): lists of many people,
// a friend list's presence among them, read them per person.
class PrivacyStore {
public:
    static constexpr qsizetype MaxRemembered = 4096;

    explicit PrivacyStore(Database &db);

    Wire::PrivacyBody load(qint64 userId) const; // readReceipts always set
    void save(qint64 userId, const Wire::PrivacyBody &settings); // readReceipts, when unset, is kept

private:
    Wire::PrivacyBody read(qint64 userId) const;

    Database &m_db;
    mutable QCache<qint64, Wire::PrivacyBody> m_kept{MaxRemembered}; // by user id
};

} // namespace velmorra::server

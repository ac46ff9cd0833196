#pragma once

#include "wire/Account.h"

#include <QCache>
#include <QHash>
#include <QList>

#include <optional>

namespace velmorra::server {

class Database;

// The users table. Pseudos and e-mail addresses are unique under
// SignupRules::identityKey, so "Zoé", "ZOÉ" and a decomposed "Zoé" are one;
// a pseudo is taken too by one it looks like (PseudoLookalikes).
// Accounts found by id are remembered, since every request of a signed-in
// player reads one; the users table is written only here, and each write
// forgets the account it changes.
class AccountStore {
public:
    static constexpr qsizetype MaxRemembered = 4096;

    explicit AccountStore(Database &db);

    struct NewAccount {
        QString pseudo;
        QString email;
        QString birthDate;
        QString passwordHash;
    };
    qint64 create(const NewAccount &account);

    // Accounts carry their id as the decimal text the app reads.
    static qint64 idOf(const Account &account) { return account.id.toLongLong(); }

    std::optional<Account> find(qint64 id) const;
    // Those of these ids that have an account, as `find` gives them, with
    // one read for those not remembered.
    QHash<qint64, Account> findAll(const QList<qint64> &ids) const;
    std::optional<Account> findByPseudo(const QString &pseudo) const;
    // An e-mail address or a pseudo, in any case; with the stored password hash.
    std::optional<std::pair<Account, QString>> findForSignIn(const QString &identifier) const;

    bool pseudoTaken(const QString &pseudo, qint64 exceptUserId = 0) const;
    bool emailTaken(const QString &email) const;

    void setPseudo(qint64 id, const QString &pseudo);
    // Writes the seven profile fields of `profile` (Account::profileFields), nothing else.
    void setProfile(qint64 id, const Account &profile);

    bool facebookLinked(qint64 id) const;
    void setFacebookLinked(qint64 id, bool linked);

private:
    std::optional<Account> findWhere(const QString &condition, const QVariant &value) const;

    Database &m_db;
    mutable QCache<qint64, Account> m_remembered{MaxRemembered}; // by id
};

} // namespace velmorra::server

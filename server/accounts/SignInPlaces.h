#pragma once

#include <QtGlobal>

#include <optional>

namespace velmorra::server {

class Database;

// Where each account signed in, kept with the accounts so that neither a
// restart nor anyone else's traffic takes it away: a few places an account,
// the latest, each with the account's failures there since it last signed in
// there. Accounts and places are the sign-in throttle's keys; times are the
// wall clock's, in ms since the epoch, since they outlive the process.
class SignInPlaces {
public:
    // Places kept of each account, those it signed in at last. A person signs
    // in from home, work, a phone's networks and a few friends' homes, rarely,
    // since the app keeps its session; an account signing in from more (a
    // stranger's own, from many addresses) keeps only its latest, and each
    // account's rows are its own, so none takes a place from another.
    static constexpr int MostPerAccount = 8;

    struct Failures {
        int count = 0;
        qint64 last = 0;
    };

    explicit SignInPlaces(Database &db);

    // The failures of `account` at `place` since it last signed in there,
    // when that was after `since`; nullopt when it did not.
    std::optional<Failures> find(quint64 account, quint64 place, qint64 since) const;
    void setFailures(quint64 account, quint64 place, const Failures &failures);
    // The account signed in at `place` at `at`, which it starts afresh; its
    // other places signed in at before `since`, and past the most kept, go.
    void signedIn(quint64 account, quint64 place, qint64 at, qint64 since);

private:
    Database &m_db;
};

} // namespace velmorra::server

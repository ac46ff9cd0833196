#pragma once

#include "base/KeptRead.h"

#include <QCache>
#include <QDateTime>
#include <QList>
#include <QSet>
#include <QString>

#include <optional>

namespace velmorra::server {

class Database;

// The social graph: friendships, friend requests, blocks, reports, and the
// feed of what friends did with its reactions. Users are ids of the users
// table; every question is asked from one user's side.
class SocialStore {
public:
    // Blocked sets kept at most, the least used going first.
    static constexpr qsizetype MaxRemembered = 4096;

    explicit SocialStore(Database &db);

    // Friendships (symmetric).
    QList<qint64> friendsOf(qint64 userId) const;
    bool areFriends(qint64 a, qint64 b) const;
    int mutualFriends(qint64 a, qint64 b) const;
    // Makes a and b friends, drops the requests between them and adds one
    // feed entry for each side.
    void befriend(qint64 a, qint64 b, const QDateTime &at);
    void unfriend(qint64 a, qint64 b);

    // Requests. A declined request stays pending for its sender, who is not
    // told, and leaves the receiver's list.
    struct Request {
        qint64 userId = 0; // the other side
        QDateTime date;
    };
    enum class RequestState { None, Pending, Declined };
    RequestState requestState(qint64 from, qint64 to) const;
    QList<Request> received(qint64 userId) const; // pending only, newest first
    QList<Request> sent(qint64 userId) const;     // declined ones too, newest first
    // Those whose lists show a request with the user: whom the user asked,
    // until they decline, and who asked the user, declined or not.
    QList<qint64> requestListersOf(qint64 userId) const;
    void addRequest(qint64 from, qint64 to, const QDateTime &at);
    void withdrawRequest(qint64 from, qint64 to);
    bool decline(qint64 from, qint64 to); // whether a pending request was there
    void declineAll(qint64 to);

    // Blocks. Blocking ends the friendship and the requests both ways.
    bool hasBlocked(qint64 blocker, qint64 blocked) const;
    bool eitherBlocked(qint64 a, qint64 b) const;
    // Everyone linked to the user by a block either way: read once per user
    // and kept as blocks are made and removed, so that lists shown to many
    // (the public rooms) and checks per row ask no query.
    QSet<qint64> blockedEitherWay(qint64 userId) const;
    QList<qint64> blockedBy(qint64 blocker) const; // newest first
    void block(qint64 blocker, qint64 blocked, const QDateTime &at);
    void unblock(qint64 blocker, qint64 blocked);

    void report(qint64 reporter, qint64 userId, const QDateTime &at);

    // Feed entries "actor est maintenant ami avec other", as one viewer sees
    // them: entries of the viewer's friends, none that names a player blocked
    // either way, newest first.
    struct FeedEntry {
        qint64 id = 0;
        qint64 actorId = 0;
        qint64 otherId = 0;
        QDateTime date;
        int reactions = 0;
        bool reacted = false;
    };
    static constexpr int FeedLength = 30;
    QList<FeedEntry> feedFor(qint64 viewer) const;
    std::optional<FeedEntry> feedEntryFor(qint64 viewer, qint64 entryId) const;
    void toggleReaction(qint64 viewer, qint64 entryId);

    // Players two steps away through friendships, with their number of
    // mutual friends, most first; none the user is linked to by a
    // friendship, a request or a block.
    struct Suggestion {
        qint64 userId = 0;
        int mutual = 0;
    };
    QList<Suggestion> friendsOfFriends(qint64 userId, int limit) const;

    struct Player {
        qint64 id = 0;
        QString pseudo;
        QString foldedPseudo; // as a search compares it
    };
    // Every account, in sign-up order; read once until anything stored changes.
    QList<Player> players() const;

private:
    Database &m_db;
    mutable QCache<qint64, QSet<qint64>> m_blockedEitherWay{MaxRemembered}; // by user id
    mutable KeptRead<QList<Player>> m_players;
};

} // namespace velmorra::server

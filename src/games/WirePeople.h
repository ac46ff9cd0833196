#pragma once

#include "games/FriendStatus.h"
#include "games/People.h"
#include "games/FeedItem.h"

#include <QDateTime>
#include <QJsonValue>
#include <QList>
#include <QString>

#include <optional>

// Transfer records of the games endpoints: people, presence, feed, search,
// profile and ranking. Each fromJson reads strictly and throws DecodeError.
namespace velmorra::Wire {

struct Status {
    QString kind; // "playing", "offline"; anything else is online
    std::optional<QString> game;
    std::optional<QDateTime> lastSeen;

    static Status fromJson(const QJsonValue &value);
    // The offline text is "hors ligne" without a last-seen time, else its
    // relative time as seen from `now`.
    FriendStatus value(const QDateTime &now) const;
};

struct FriendDTO {
    QString id;
    QString name;
    Status status;
    int level = 0;
    int weeklyPoints = 0;

    static FriendDTO fromJson(const QJsonValue &value);
    // `invited` keeps the local invitation mark of the friend already listed.
    Friend value(bool invited, const QDateTime &now) const;
};

struct PersonDTO {
    QString id;
    QString name;
    int mutual = 0;
    std::optional<QDateTime> date;

    // A blocked player.
    struct Slim {
        QString id;
        QString name;

        static Slim fromJson(const QJsonValue &value);
        Person person() const { return {id, name, 0}; }
    };

    static PersonDTO fromJson(const QJsonValue &value);
    FriendRequest request() const { return {id, name, mutual, date}; }
    Person person() const { return {id, name, mutual}; }
};

struct Feed {
    QString id;
    QString name;
    QString text;
    QString symbol;
    QDateTime date;
    int reactions = 0; // every reaction, the user's own included
    bool reacted = false;

    static Feed fromJson(const QJsonValue &value);
    FeedItem value() const;
};

// Reply of GET friends/requests.
struct RequestsDTO {
    QList<PersonDTO> received;
    QList<PersonDTO> sent;

    static RequestsDTO fromJson(const QJsonValue &value);
};

// Reply of GET users/search.
struct Search {
    struct Result {
        QString id;
        QString name;
        int mutual = 0;
        bool isFriend = false;
        bool requested = false; // the user already sent a request

        static Result fromJson(const QJsonValue &value);
        Person person() const { return {id, name, mutual}; }
    };
    QList<Result> results;

    static Search fromJson(const QJsonValue &value);
};

// Reply of GET users/{id}.
struct Profile {
    QString id;
    QString name;
    int level = 0;
    int games = 0;
    int wins = 0;
    std::optional<QString> favorite; // a game id
    bool isFriend = false;
    std::optional<Status> status;
    int mutual = 0;

    static Profile fromJson(const QJsonValue &value);
    ProfileTarget value(const QDateTime &now) const;
};

// Reply of GET ranking.
struct Ranking {
    struct Entry {
        QString id;
        QString name;
        int points = 0;
        bool isYou = false;

        static Entry fromJson(const QJsonValue &value);
        RankEntry value() const { return {id, name, points, isYou}; }
    };
    QList<Entry> world;
    int myRank = 0;

    static Ranking fromJson(const QJsonValue &value);
};

// Reply of POST feed/{id}/react.
struct Reaction {
    bool reacted = false;
    int reactions = 0;

    static Reaction fromJson(const QJsonValue &value);
};

} // namespace velmorra::Wire

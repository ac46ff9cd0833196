#pragma once

#include <QDateTime>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>

#include <optional>

// Transfer records of the games endpoints: people, presence, feed, search,
// profile and ranking. Each fromJson reads strictly and throws DecodeError;
// toJson writes the form fromJson reads, optional keys only when set.
namespace velmorra::Wire {

struct Status {
    QString kind; // "playing", "offline"; anything else is online
    std::optional<QString> game;
    std::optional<QDateTime> lastSeen;

    static Status fromJson(const QJsonValue &value);
    QJsonObject toJson() const;
    friend bool operator==(const Status &, const Status &) = default;
};

struct FriendDTO {
    QString id;
    QString name;
    Status status;
    int level = 0;
    int weeklyPoints = 0;

    static FriendDTO fromJson(const QJsonValue &value);
    QJsonObject toJson() const;
    friend bool operator==(const FriendDTO &, const FriendDTO &) = default;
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
        QJsonObject toJson() const;
        friend bool operator==(const Slim &, const Slim &) = default;
    };

    static PersonDTO fromJson(const QJsonValue &value);
    QJsonObject toJson() const;
    friend bool operator==(const PersonDTO &, const PersonDTO &) = default;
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
    QJsonObject toJson() const;
    friend bool operator==(const Feed &, const Feed &) = default;
};

// Reply of GET friends/requests.
struct RequestsDTO {
    QList<PersonDTO> received;
    QList<PersonDTO> sent;

    static RequestsDTO fromJson(const QJsonValue &value);
    QJsonObject toJson() const;
    friend bool operator==(const RequestsDTO &, const RequestsDTO &) = default;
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
        QJsonObject toJson() const;
        friend bool operator==(const Result &, const Result &) = default;
    };
    QList<Result> results;

    static Search fromJson(const QJsonValue &value);
    QJsonObject toJson() const;
    friend bool operator==(const Search &, const Search &) = default;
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
    QJsonObject toJson() const;
    friend bool operator==(const Profile &, const Profile &) = default;
};

// Reply of GET ranking.
struct Ranking {
    struct Entry {
        QString id;
        QString name;
        int points = 0;
        bool isYou = false;

        static Entry fromJson(const QJsonValue &value);
        QJsonObject toJson() const;
        friend bool operator==(const Entry &, const Entry &) = default;
    };
    QList<Entry> world;
    int myRank = 0;

    static Ranking fromJson(const QJsonValue &value);
    QJsonObject toJson() const;
    friend bool operator==(const Ranking &, const Ranking &) = default;
};

// Reply of POST feed/{id}/react.
struct Reaction {
    bool reacted = false;
    int reactions = 0;

    static Reaction fromJson(const QJsonValue &value);
    QJsonObject toJson() const;
    friend bool operator==(const Reaction &, const Reaction &) = default;
};

} // namespace velmorra::Wire

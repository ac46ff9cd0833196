#pragma once

#include "games/FriendStatus.h"
#include "games/GameMode.h"

#include <QDateTime>
#include <QMetaType>
#include <QString>

#include <optional>

namespace velmorra {

// A friend with presence; identified by `id`.
struct Friend {
    Q_GADGET
    Q_PROPERTY(QString id MEMBER id CONSTANT)
    Q_PROPERTY(QString name MEMBER name)
    Q_PROPERTY(velmorra::FriendStatus status MEMBER status)
    Q_PROPERTY(bool isInvited MEMBER isInvited)
    Q_PROPERTY(int level MEMBER level)
    Q_PROPERTY(int weeklyPoints MEMBER weeklyPoints)
public:
    QString id;
    QString name;
    FriendStatus status;
    bool isInvited = false; // a local mark: invited to the user's next room
    int level = 0;
    int weeklyPoints = 0;

    friend bool operator==(const Friend &, const Friend &) = default;
};

// A player who need not be a friend: search results, suggestions, blocked
// players. Identified by `id`.
struct Person {
    Q_GADGET
    Q_PROPERTY(QString id MEMBER id CONSTANT)
    Q_PROPERTY(QString name MEMBER name CONSTANT)
    Q_PROPERTY(int mutual MEMBER mutual CONSTANT)
public:
    QString id;
    QString name;
    int mutual = 0;

    friend bool operator==(const Person &, const Person &) = default;
};

// A received or sent friend request; `id` is the other player's account id.
struct FriendRequest {
    Q_GADGET
    Q_PROPERTY(QString id MEMBER id CONSTANT)
    Q_PROPERTY(QString name MEMBER name CONSTANT)
    Q_PROPERTY(int mutual MEMBER mutual CONSTANT)
    Q_PROPERTY(QDateTime date READ dateValue CONSTANT)
public:
    QString id;
    QString name;
    int mutual = 0;
    std::optional<QDateTime> date;

    QDateTime dateValue() const { return date.value_or(QDateTime()); } // invalid when unknown

    friend bool operator==(const FriendRequest &, const FriendRequest &) = default;
};

// One row of a ranking; identified by `id`.
struct RankEntry {
    Q_GADGET
    Q_PROPERTY(QString id MEMBER id CONSTANT)
    Q_PROPERTY(QString name MEMBER name CONSTANT)
    Q_PROPERTY(int points MEMBER points CONSTANT)
    Q_PROPERTY(bool isYou MEMBER isYou)
public:
    QString id;
    QString name;
    int points = 0;
    bool isYou = false;

    friend bool operator==(const RankEntry &, const RankEntry &) = default;
};

// What the player card shows; identified by `id`.
struct ProfileTarget {
    Q_GADGET
    Q_PROPERTY(QString id MEMBER id CONSTANT)
    Q_PROPERTY(QString name MEMBER name CONSTANT)
    Q_PROPERTY(bool isFriend MEMBER isFriend CONSTANT)
    Q_PROPERTY(bool hasStatus READ hasStatus)
    Q_PROPERTY(velmorra::FriendStatus status READ statusValue)
    Q_PROPERTY(int mutual MEMBER mutual CONSTANT)
    Q_PROPERTY(int level MEMBER level)
    Q_PROPERTY(int games MEMBER games)
    Q_PROPERTY(int wins MEMBER wins)
    Q_PROPERTY(bool hasFavorite READ hasFavorite)
    Q_PROPERTY(velmorra::GameMode favorite READ favoriteValue)
public:
    QString id;
    QString name;
    bool isFriend = false;
    std::optional<FriendStatus> status;
    int mutual = 0;
    int level = 0;
    int games = 0;
    int wins = 0;
    std::optional<GameMode> favorite;

    bool hasStatus() const { return status.has_value(); }
    FriendStatus statusValue() const { return status.value_or(FriendStatus()); }
    bool hasFavorite() const { return favorite.has_value(); }
    GameMode favoriteValue() const { return favorite.value_or(GameMode()); }

    friend bool operator==(const ProfileTarget &, const ProfileTarget &) = default;
};

} // namespace velmorra

Q_DECLARE_METATYPE(velmorra::Friend)
Q_DECLARE_METATYPE(velmorra::Person)
Q_DECLARE_METATYPE(velmorra::FriendRequest)
Q_DECLARE_METATYPE(velmorra::RankEntry)
Q_DECLARE_METATYPE(velmorra::ProfileTarget)

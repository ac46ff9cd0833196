#pragma once

#include "games/GameMode.h"
#include "games/MatchSettings.h"

#include <QList>
#include <QMetaType>
#include <QString>
#include <QVariantList>

namespace velmorra {

// One seat of a room, identified by its display name ("Toi" for the local
// user): two seats may share one.
struct RoomPlayer {
    Q_GADGET
    Q_PROPERTY(QString id MEMBER id CONSTANT)
    Q_PROPERTY(QString userID MEMBER userID)
    Q_PROPERTY(bool isHost MEMBER isHost)
    Q_PROPERTY(bool isReady MEMBER isReady)
    Q_PROPERTY(bool isFriend MEMBER isFriend)
    Q_PROPERTY(bool isBot MEMBER isBot)
public:
    QString id;
    QString userID;
    bool isHost = false;
    bool isReady = false;
    bool isFriend = false;
    bool isBot = false;

    friend bool operator==(const RoomPlayer &, const RoomPlayer &) = default;
};

// An online room as the user sees it, identified by its code.
struct GameRoom {
    Q_GADGET
    Q_PROPERTY(QString code MEMBER code CONSTANT)
    Q_PROPERTY(velmorra::GameMode game MEMBER game)
    Q_PROPERTY(QString hostName MEMBER hostName)
    Q_PROPERTY(bool isPublic MEMBER isPublic)
    Q_PROPERTY(int maxPlayers MEMBER maxPlayers)
    Q_PROPERTY(velmorra::MatchSettings settings MEMBER settings)
    Q_PROPERTY(QVariantList players READ playerList)
    Q_PROPERTY(bool isPlaying MEMBER isPlaying)
public:
    QString code;
    GameMode game;
    QString hostName; // "Toi" when the local user hosts
    bool isPublic = false;
    int maxPlayers = 0;
    MatchSettings settings;
    QList<RoomPlayer> players; // in the server's order
    bool isPlaying = false;

    QVariantList playerList() const;

    friend bool operator==(const GameRoom &, const GameRoom &) = default;
};

} // namespace velmorra

Q_DECLARE_METATYPE(velmorra::RoomPlayer)
Q_DECLARE_METATYPE(velmorra::GameRoom)

#pragma once

#include "games/GameRoom.h"
#include "games/MatchConfig.h"
#include "games/MatchSettings.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

// Transfer records of rooms and match events. Each fromJson reads strictly and
// throws DecodeError.
namespace velmorra::Wire {

// The local player's name in rooms and matches.
inline const QString you = QStringLiteral("Toi");

// The settings of a room or a match on the wire: only rounds and seconds
// are required.
struct Settings {
    int rounds = 0;
    int seconds = 0;
    std::optional<QString> theme;
    std::optional<QString> difficulty;
    std::optional<QStringList> rules;
    std::optional<QString> mode;

    Settings() = default;
    // Every field set, so the encoded object always has six keys.
    explicit Settings(const MatchSettings &settings);

    static Settings fromJson(const QJsonValue &value);
    QJsonObject toJson() const;
    // Absent fields take "all", "mixed", no rules and "classic".
    MatchSettings value() const;
};

struct Room {
    struct Player {
        QString userId;
        QString name;
        bool isHost = false;
        bool isReady = false;
        bool isBot = false;

        static Player fromJson(const QJsonValue &value);
    };

    QString code;
    QString gameId;
    QString hostId;
    QString hostName;
    bool isPublic = false;
    int maxPlayers = 0;
    Settings settings;
    QString state; // "playing" while a match of the room runs
    QList<Player> players;
    std::optional<bool> closed;
    std::optional<QString> reason;

    static Room fromJson(const QJsonValue &value);
    // The room as the user sees it: their own seat and host name read "Toi".
    GameRoom value(const QString &myId, const std::function<bool(const QString &)> &isFriend) const;
};

// Reply of POST rooms, POST rooms/{code}/join and the room actions.
struct RoomResponse {
    Room room;
    static RoomResponse fromJson(const QJsonValue &value);
};

// Reply of GET rooms/mine: no room when the user is in none.
struct MaybeRoom {
    std::optional<Room> room;
    static MaybeRoom fromJson(const QJsonValue &value);
};

// Reply of GET rooms/public.
struct Rooms {
    QList<Room> rooms;
    static Rooms fromJson(const QJsonValue &value);
};

// The keys of a "match" event that the store reads before any engine; the
// engines read the rest of the same object themselves.
struct MatchEvent {
    struct Player {
        QString userId;
        QString name;
        bool isBot = false;

        static Player fromJson(const QJsonValue &value);
    };

    std::optional<bool> online;
    QString kind; // "queue", "start", or an engine's own kind
    std::optional<QString> matchId;
    std::optional<QString> gameId;
    std::optional<QString> mode; // "daily", "room", anything else is quick
    std::optional<Settings> settings;
    std::optional<QList<Player>> players;

    static MatchEvent fromJson(const QJsonValue &value);
    // The configuration of a "start" event, with a fresh UUID.
    MatchConfig config(const QString &myId) const;
    // The names of a "queue" event, "Toi" for the user; nothing when the
    // event carries no players.
    std::optional<QStringList> queueNames(const QString &myId) const;
};

} // namespace velmorra::Wire

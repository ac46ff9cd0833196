#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// Transfer records of rooms and match events. Each fromJson reads strictly and
// throws DecodeError; toJson writes the form fromJson reads.
namespace velmorra::Wire {

// The settings of a room or a match on the wire: only rounds and seconds
// are required.
struct Settings {
    int rounds = 0;
    int seconds = 0;
    std::optional<QString> theme;
    std::optional<QString> difficulty;
    std::optional<QStringList> rules;
    std::optional<QString> mode;

    static Settings fromJson(const QJsonValue &value);
    QJsonObject toJson() const;
    friend bool operator==(const Settings &, const Settings &) = default;
};

struct Room {
    struct Player {
        QString userId;
        QString name;
        bool isHost = false;
        bool isReady = false;
        bool isBot = false;

        static Player fromJson(const QJsonValue &value);
        QJsonObject toJson() const;
        friend bool operator==(const Player &, const Player &) = default;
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
    // Raised by the server on every change of any room, so that of two forms
    // of a room the higher one is the later; absent from servers that do not
    // number their changes.
    std::optional<qint64> revision;

    static Room fromJson(const QJsonValue &value);
    QJsonObject toJson() const;
    friend bool operator==(const Room &, const Room &) = default;
};

// Reply of POST rooms, POST rooms/{code}/join and the room actions.
struct RoomResponse {
    Room room;
    static RoomResponse fromJson(const QJsonValue &value);
    QJsonObject toJson() const;
    friend bool operator==(const RoomResponse &, const RoomResponse &) = default;
};

// Reply of GET rooms/mine: no room when the user is in none, written as
// {"room": null} (a bare null would read as no reply at all).
struct MaybeRoom {
    std::optional<Room> room;
    static MaybeRoom fromJson(const QJsonValue &value);
    QJsonObject toJson() const;
    friend bool operator==(const MaybeRoom &, const MaybeRoom &) = default;
};

// Reply of GET rooms/public.
struct Rooms {
    QList<Room> rooms;
    static Rooms fromJson(const QJsonValue &value);
    QJsonObject toJson() const;
    friend bool operator==(const Rooms &, const Rooms &) = default;
};

// The keys of a "match" event that the store reads before any engine; the
// engines read the rest of the same object themselves.
struct MatchEvent {
    struct Player {
        QString userId;
        QString name;
        bool isBot = false;

        static Player fromJson(const QJsonValue &value);
        QJsonObject toJson() const;
        friend bool operator==(const Player &, const Player &) = default;
    };

    std::optional<bool> online;
    QString kind; // "queue", "start", or an engine's own kind
    std::optional<QString> matchId;
    std::optional<QString> gameId;
    std::optional<QString> mode; // "daily", "room", anything else is quick
    std::optional<Settings> settings;
    std::optional<QList<Player>> players;

    static MatchEvent fromJson(const QJsonValue &value);
    // The envelope's keys only; an engine adds its own beside them.
    QJsonObject toJson() const;
    friend bool operator==(const MatchEvent &, const MatchEvent &) = default;
};

} // namespace velmorra::Wire

#pragma once

#include "games/GameMode.h"
#include "games/GameRoom.h"
#include "games/MatchConfig.h"

#include <QMetaType>
#include <QString>

#include <optional>
#include <variant>

namespace velmorra {

// The full-screen session of the games universe. The cover is keyed on `id`:
// a new identity replaces what is shown.
struct GameSession {
    Q_GADGET
    Q_PROPERTY(QString id READ id)
    Q_PROPERTY(Kind kind READ kind)
    Q_PROPERTY(velmorra::GameRoom room READ roomValue)
    Q_PROPERTY(velmorra::MatchConfig match READ matchValue)
public:
    enum class Kind { room, match, party };
    Q_ENUM(Kind)
    struct Party {};

    std::variant<GameRoom, MatchConfig, Party> payload = Party{};

    static GameSession room(const GameRoom &room) { return {room}; }
    static GameSession match(const MatchConfig &config) { return {config}; }
    static GameSession party() { return {Party{}}; }

    Kind kind() const { return Kind(payload.index()); }
    // "room-" + code, the match's upper-case UUID, or "party".
    QString id() const;
    // The payload of a room or a match session; a default value otherwise.
    GameRoom roomValue() const;
    MatchConfig matchValue() const;
};

// The modal sheets of the games universe, keyed on `id` like the sessions.
struct GamesSheet {
    Q_GADGET
    Q_PROPERTY(QString id READ id)
    Q_PROPERTY(Kind kind MEMBER kind)
    Q_PROPERTY(velmorra::GameMode game READ gameValue)
public:
    enum class Kind { matchmaking, createRoom, publicRooms, joinCode, settings, history, notifications, personalInfo };
    Q_ENUM(Kind)

    Kind kind = Kind::joinCode;
    // The game of matchmaking and createRoom; optional for publicRooms.
    std::optional<GameMode> game;

    static GamesSheet matchmaking(const GameMode &game) { return {Kind::matchmaking, game}; }
    static GamesSheet createRoom(const GameMode &game) { return {Kind::createRoom, game}; }
    static GamesSheet publicRooms(const std::optional<GameMode> &game) { return {Kind::publicRooms, game}; }
    static GamesSheet of(Kind kind) { return {kind, std::nullopt}; }

    QString id() const;
    GameMode gameValue() const { return game.value_or(GameMode()); }
};

} // namespace velmorra

Q_DECLARE_METATYPE(velmorra::GameSession)
Q_DECLARE_METATYPE(velmorra::GamesSheet)

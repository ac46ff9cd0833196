/*
 * Derives the identity strings that key the session cover and the modal sheets, and unpacks a
 * session's payload for QML. Asking for a payload of the wrong kind gives a default value, not an
 * error.
 */
#include "games/GameSession.h"

namespace velmorra {

QString GameSession::id() const
{
    // The kind is the variant's index, so the Kind enumerators must keep the order of the
    // payload's alternatives, or std::get throws.
    switch (kind()) {
    case Kind::room: return QStringLiteral("room-") + std::get<GameRoom>(payload).code;
    case Kind::match: return std::get<MatchConfig>(payload).idText();
    case Kind::party: return QStringLiteral("party");
    }
    return {};
}

GameRoom GameSession::roomValue() const
{
    const auto *room = std::get_if<GameRoom>(&payload);
    return room ? *room : GameRoom();
}

MatchConfig GameSession::matchValue() const
{
    const auto *config = std::get_if<MatchConfig>(&payload);
    return config ? *config : MatchConfig();
}

QString GamesSheet::id() const
{
    // Used by the first three kinds only; public rooms without a game give "rooms-all".
    const auto gameId = game ? game->id : QStringLiteral("all");
    switch (kind) {
    case Kind::matchmaking: return QStringLiteral("match-") + gameId;
    case Kind::createRoom: return QStringLiteral("create-") + gameId;
    case Kind::publicRooms: return QStringLiteral("rooms-") + gameId;
    case Kind::joinCode: return QStringLiteral("code");
    case Kind::settings: return QStringLiteral("settings");
    case Kind::history: return QStringLiteral("history");
    case Kind::notifications: return QStringLiteral("notifications");
    case Kind::personalInfo: return QStringLiteral("personalInfo");
    }
    return {};
}

} // namespace velmorra

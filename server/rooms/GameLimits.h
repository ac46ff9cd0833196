#pragma once

#include "games/GameMode.h"
#include "wire/WireRoom.h"

namespace velmorra::server {

// What the catalogue allows of a room or a match: each check throws a French
// Refusal.
namespace GameLimits {

// The game's default settings, every key set.
Wire::Settings defaultSettings(const GameMode &game);
// The catalogue entry with exactly that id.
GameMode game(const QString &gameId);
// A table size within the game's player counts.
void requirePlayers(const GameMode &game, int players);
// Rounds and seconds among the game's choices, theme, difficulty and mode among
// its tables, a short list of rule names. Returns the settings with the keys
// the app left out set to their defaults.
Wire::Settings settings(const GameMode &game, const Wire::Settings &requested);

} // namespace GameLimits

} // namespace velmorra::server

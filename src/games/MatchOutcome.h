#pragma once

#include "games/GameMode.h"
#include "games/MatchConfig.h"

namespace velmorra {

// What an engine screen reports when a match the app scored itself ends.
struct MatchOutcome {
    GameMode game;
    int rank = 0; // 1 = winner
    int players = 0;
    int score = 0;
    int correct = 0; // correct answers (quiz); earns XP
    MatchConfig::Kind kind = MatchConfig::Kind::quick;
};

} // namespace velmorra

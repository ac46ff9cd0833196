#pragma once

#include "games/MatchConfig.h"
#include "quiz/QuizEngine.h"

#include <QRandomGenerator>

// The offline quiz match of the benches: 8 questions of 12 s on every
// theme, four players.
inline velmorra::MatchConfig benchQuizConfig()
{
    velmorra::MatchConfig config;
    config.game = velmorra::GameMode::named(QStringLiteral("quizrush"));
    config.players = {QStringLiteral("Toi"), QStringLiteral("Max"), QStringLiteral("Léa"), QStringLiteral("Nora")};
    config.settings.rounds = 8;
    config.settings.seconds = 12;
    config.settings.theme = QStringLiteral("all");
    config.settings.difficulty = QStringLiteral("mixed");
    return config;
}

// The local player's answer, a random choice, once half the question's time is gone.
inline void answerHalfway(velmorra::QuizEngine &engine, QRandomGenerator &random)
{
    if (engine.phase() == velmorra::QuizEngine::Phase::asking && !engine.selected() && engine.question()
        && engine.remaining() <= engine.roundTime() / 2)
        engine.answer(random.bounded(int(engine.question()->choices.size())));
}

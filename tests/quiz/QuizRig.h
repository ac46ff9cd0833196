/*
 * Builds quiz engines that run without real time or real randomness, along with the question banks
 * and match settings to feed them. A test constructs a rig from a bank, calls make with a
 * configuration, then moves the engine on by advancing the clock. The same seed and the same calls
 * give the same draw, so expected questions can be repeated.
 */
#pragma once

#include "RecordingHapticsDriver.h"
#include "core/Defaults.h"
#include "core/Haptics.h"
#include "core/TestClock.h"
#include "games/MatchConfig.h"
#include "quiz/QuizDraw.h"
#include "quiz/QuizEngine.h"

#include <QRandomGenerator>

#include <memory>

// Everything a quiz engine needs, with test doubles: virtual time, in-memory
// defaults, recorded haptics and a seeded generator.
struct QuizRig {
    explicit QuizRig(QList<velmorra::QuizBankEntry> bank, quint32 seed = 7)
        : random(seed), draw(std::move(bank), recent, random)
    {
    }

    // The returned reference lasts until the next call to make, which destroys the previous
    // engine.
    velmorra::QuizEngine &make(const velmorra::MatchConfig &config)
    {
        engine = std::make_unique<velmorra::QuizEngine>(config, clock, haptics, draw, random);
        return *engine;
    }

    velmorra::TestClock clock;
    velmorra::Defaults defaults;
    RecordingHapticsDriver driver;
    velmorra::Haptics haptics{defaults, driver};
    // The generator and the recent list must stay declared above draw, whose constructor receives
    // both; members are initialised in this order, not in that of the initialiser list.
    QRandomGenerator random;
    QStringList recent;
    velmorra::QuizDraw draw;
    std::unique_ptr<velmorra::QuizEngine> engine;
};

// `count` entries of one theme and level, texts "<theme>-<level>-<i>", the
// right answer first as in the bank file.
inline QList<velmorra::QuizBankEntry> bankEntries(const QString &theme, qint64 level, int count)
{
    QList<velmorra::QuizBankEntry> entries;
    for (int i = 0; i < count; ++i) {
        const QString text = QStringLiteral("%1-%2-%3").arg(theme).arg(level).arg(i);
        entries.append({theme, level, QStringLiteral("Cat"), text,
                        {text + QStringLiteral(" juste"), QStringLiteral("faux 1"), QStringLiteral("faux 2"),
                         QStringLiteral("faux 3")}});
    }
    return entries;
}

inline velmorra::MatchConfig quizConfig(QStringList players, int rounds, int seconds, bool online = false,
                                        QStringList ids = {})
{
    velmorra::MatchConfig config;
    config.game = velmorra::GameMode::named(QStringLiteral("quizrush"));
    config.players = std::move(players);
    config.playerIDs = std::move(ids);
    config.settings.rounds = rounds;
    config.settings.seconds = seconds;
    config.isOnline = online;
    config.matchID = QStringLiteral("m1");
    return config;
}

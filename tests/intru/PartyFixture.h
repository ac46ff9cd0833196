#pragma once

#include "RecordingHapticsDriver.h"

#include "core/Defaults.h"
#include "core/Haptics.h"
#include "core/TestClock.h"
#include "intru/IntruPartyGame.h"

#include <QRandomGenerator>

// Everything a party engine needs, with doubles, and a few moves that walk a
// table through the steps the tests do not look at.
struct PartyFixture {
    explicit PartyFixture(quint32 seed = 1) : random(seed) {}

    velmorra::Defaults defaults;
    RecordingHapticsDriver driver;
    velmorra::Haptics haptics{defaults, driver};
    velmorra::TestClock clock;
    QRandomGenerator random;

    std::unique_ptr<velmorra::IntruPartyGame> make(int players, velmorra::IntruPartySettings settings = {})
    {
        QStringList names;
        for (int i = 0; i < players; ++i)
            names.append(QStringLiteral("J%1").arg(i + 1));
        return velmorra::IntruPartyGame::create(names, settings, {defaults, haptics, clock, random});
    }

    static void lookAll(velmorra::IntruPartyGame &game)
    {
        for (int i = 0; i < game.players().size(); ++i) {
            game.show(i);
            game.looked(i);
        }
    }

    static void speakAll(velmorra::IntruPartyGame &game)
    {
        while (game.step().kind == velmorra::IntruPartyStep::Kind::clues)
            game.clueGiven(game.speakerIndex());
    }

    // From the deal (or the clues of a later cycle) to the vote.
    static void toVote(velmorra::IntruPartyGame &game)
    {
        if (game.step().kind == velmorra::IntruPartyStep::Kind::pass)
            lookAll(game);
        speakAll(game);
        game.startVote();
    }

    static int firstWith(const velmorra::IntruPartyGame &game, velmorra::IntruRole role, int skip = 0)
    {
        for (const auto &player : game.players()) {
            if (player.role == role && player.alive && skip-- == 0)
                return player.id;
        }
        return -1;
    }

    // Votes `i` out and lets the verdict run its course, without a guess.
    static void voteOut(velmorra::IntruPartyGame &game, int i)
    {
        toVote(game);
        game.eliminate(i);
        game.afterElimination(i);
    }
};

#include "accounts/AccountStore.h"
#include "base/ServerContext.h"
#include "core/JsonReader.h"
#include "http/Refusal.h"
#include "http/Router.h"
#include "realtime/GameFrames.h"
#include "realtime/RealtimeHub.h"
#include "referees/MatchStarts.h"
#include "referees/Referees.h"
#include "rooms/BotSeats.h"
#include "rooms/GameLimits.h"
#include "rooms/Matchmaker.h"
#include "wire/Decoding.h"

#include <memory>

namespace velmorra::server {

namespace {

constexpr int DailyRounds = 5;
constexpr int DailyBots = 3;

MatchStarts::Seat seatOf(ServerContext &ctx, const ApiRequest &request)
{
    const auto account = ctx.accounts.find(request.userId());
    if (!account)
        throw Refusal::unauthorized();
    return {QString::number(request.userId()), account->pseudo, false};
}

// The daily quiz: five questions against bots.
Wire::MatchEvent dailyStart(const MatchStarts::Seat &player)
{
    const auto quiz = GameLimits::game(QStringLiteral("quizrush"));
    auto settings = GameLimits::defaultSettings(quiz);
    settings.rounds = DailyRounds;
    QList<MatchStarts::Seat> seats{player};
    QStringList taken{player.name};
    for (int i = 0; i < DailyBots; ++i) {
        seats.append({BotSeats::newId(), BotSeats::freeName(taken), true});
        taken << seats.last().name;
    }
    return MatchStarts::start(QStringLiteral("daily"), quiz.id, settings, seats);
}

// A person plays one refereed match at a time: a queue would seat them in a
// second one. A quiz they may have quit without a word is left for it.
void requireNoRunningMatch(ServerContext &ctx, qint64 userId)
{
    if (ctx.referees.holding(userId))
        throw Refusal{409, QStringLiteral("matchRunning"), QStringLiteral("Tu as déjà une partie en cours.")};
    ctx.referees.leaveQuitQuiz(userId);
}

} // namespace

void registerMatchmakingEndpoints(ServerContext &ctx)
{
    auto matchmaker = std::make_shared<Matchmaker>(ctx.realtime, ctx.referees, ctx.clock);

    ctx.router.add(QStringLiteral("POST"), QStringLiteral("matchmaking"), Router::Access::User,
                   answeringRefusals([&ctx, matchmaker](const ApiRequest &request) {
        const JsonReader body(request.jsonBody());
        const auto game = GameLimits::game(body.string(QStringLiteral("gameId")));
        const int players = decoding::integer(body, QStringLiteral("players"));
        GameLimits::requirePlayers(game, players);
        requireNoRunningMatch(ctx, request.userId());
        matchmaker->join(seatOf(ctx, request), game, players);
        return ApiReply::ok();
    }));

    ctx.router.add(QStringLiteral("DELETE"), QStringLiteral("matchmaking"), Router::Access::User,
                   [matchmaker](const ApiRequest &request) {
        matchmaker->leave(request.userId());
        return ApiReply::ok();
    });

    // A person already in a refereed match is answered with it, its start
    // sent to them again, and nothing new starts: their daily match, or one
    // that a quiz outside a room is not; one waiting in a queue leaves it for
    // the daily match.
    ctx.router.add(QStringLiteral("POST"), QStringLiteral("daily/start"), Router::Access::User,
                   answeringRefusals([&ctx, matchmaker](const ApiRequest &request) {
        const auto seat = seatOf(ctx, request);
        const auto running = ctx.referees.runningFor(request.userId());
        if (running && (running->mode == QLatin1String("daily") || ctx.referees.holding(request.userId()))) {
            ctx.realtime.sendTo(request.userId(), matchFrame(*running));
            return ApiReply::ok();
        }
        ctx.referees.leaveQuitQuiz(request.userId());
        matchmaker->leave(request.userId());
        ctx.referees.start(dailyStart(seat));
        return ApiReply::ok();
    }));
}

} // namespace velmorra::server

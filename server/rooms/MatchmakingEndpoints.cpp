#include "accounts/AccountStore.h"
#include "base/ServerContext.h"
#include "core/JsonReader.h"
#include "http/Refusal.h"
#include "http/Router.h"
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
        matchmaker->join(seatOf(ctx, request), game, players);
        return ApiReply::ok();
    }));

    ctx.router.add(QStringLiteral("DELETE"), QStringLiteral("matchmaking"), Router::Access::User,
                   [matchmaker](const ApiRequest &request) {
        matchmaker->leave(request.userId());
        return ApiReply::ok();
    });

    ctx.router.add(QStringLiteral("POST"), QStringLiteral("daily/start"), Router::Access::User,
                   answeringRefusals([&ctx](const ApiRequest &request) {
        ctx.referees.start(dailyStart(seatOf(ctx, request)));
        return ApiReply::ok();
    }));
}

} // namespace velmorra::server

/*
 * Serves the room routes and ties the room store to the referees, the social service and the
 * sockets. A request usually passes a rate limit, changes the store, and has the resulting room
 * sent to its people before the caller gets the reply. One shared Rooms object backs the handlers
 * and hooks. The order of steps matters where a match is involved: the store and the referees each
 * keep their own record, and leaving one can change the other.
 */
#include "accounts/AccountStore.h"
#include "base/ServerContext.h"
#include "chat/Messenger.h"
#include "core/JsonReader.h"
#include "http/Refusal.h"
#include "http/Router.h"
#include "realtime/RealtimeHub.h"
#include "referees/MatchStarts.h"
#include "referees/Referees.h"
#include "rooms/GameLimits.h"
#include "rooms/RoomFanout.h"
#include "rooms/RoomLimits.h"
#include "rooms/RoomStore.h"
#include "social/SocialService.h"
#include "wire/Decoding.h"
#include "wire/WireRoom.h"

#include <memory>

namespace velmorra::server {

namespace {

struct Rooms {
    // The members are built in the order they are declared, and the fanout takes the store, so the
    // store must stay declared before it. The two callbacks let the store drop a match and ask
    // about blocks without knowing the other services.
    explicit Rooms(ServerContext &ctx)
        : store([&ctx](const QString &matchId) { ctx.referees.abandon(matchId); },
                [&ctx](qint64 a, qint64 b) { return ctx.social.isBlocked(a, b); }),
          fanout(ctx.realtime, ctx.social, store),
          limits(ctx.clock)
    {
    }
    RoomStore store;
    RoomFanout fanout;
    RoomLimits limits;
};

// The pseudo is read from the account at each request, not taken from the app. An id with no
// account is refused as unauthorized.
RoomStore::Member member(ServerContext &ctx, const ApiRequest &request)
{
    const auto account = ctx.accounts.find(request.userId());
    if (!account)
        throw Refusal::unauthorized();
    return {request.userId(), account->pseudo};
}

ApiReply roomReply(const Wire::Room &room)
{
    return ApiReply::json(Wire::RoomResponse{room}.toJson());
}

// Both rooms hear of the move: the one left first. A user who takes a seat
// in a lobby is no longer playing.
ApiReply seated(ServerContext &ctx, Rooms &rooms, qint64 userId, const RoomStore::Seated &seated)
{
    ctx.realtime.presence().stoppedPlaying(userId);
    // Set when taking this seat made the user leave another room.
    if (seated.left)
        rooms.fanout.changed(*seated.left);
    rooms.fanout.changed(seated.room);
    return roomReply(seated.room);
}

void answerRoomMates(ServerContext &ctx, const std::shared_ptr<Rooms> &rooms)
{
    // The hook holds the shared pointer, so the store lives as long as the hook does. Someone in
    // no room gets an empty list.
    ctx.social.roomMatesOf = [rooms](qint64 userId) {
        const auto room = rooms->store.roomOf(userId);
        return room ? RoomStore::humans(*room) : QList<qint64>{};
    };
}

// What a block hides from each side's public list shows on their watching sockets at once.
void followBlocks(ServerContext &ctx, const std::shared_ptr<Rooms> &rooms)
{
    ctx.social.blockChanged = [rooms](qint64 a, qint64 b) { rooms->fanout.blockChanged(a, b); };
}

// A new pseudo shows at once in the room of its person, to its people and
// in the public list.
void followRenames(ServerContext &ctx, const std::shared_ptr<Rooms> &rooms)
{
    ctx.social.renamed = [rooms](qint64 userId, const QString &pseudo) {
        // Without a room to update, the store returns nothing and no frame is sent.
        if (const auto room = rooms->store.rename(userId, pseudo))
            rooms->fanout.changed(*room);
    };
}

} // namespace

void registerRoomEndpoints(ServerContext &ctx)
{
    // Shared by the handlers and hooks registered below, which keep it alive after this function
    // returns.
    auto rooms = std::make_shared<Rooms>(ctx);
    answerRoomMates(ctx, rooms);
    followBlocks(ctx, rooms);
    followRenames(ctx, rooms);
    // Wraps each handler so that a thrown Refusal becomes the reply; a handler can stop at any
    // step by throwing.
    const auto add = [&ctx](const QString &method, const QString &pattern, auto handler) {
        ctx.router.add(method, pattern, Router::Access::User, answeringRefusals(handler));
    };
    // A room action of a member: the room after it goes to its people.
    const auto action = [&add, rooms](const QString &name, auto act) {
        // The first path parameter is the room code. If the action throws, neither the fanout nor
        // the reply below is reached, so nobody hears of a change that did not happen.
        add(QStringLiteral("POST"), QStringLiteral("rooms/{}/") + name, [rooms, act](const ApiRequest &request) {
            rooms->limits.acting(request.userId());
            const auto room = act(request.params.at(0), request);
            rooms->fanout.changed(room);
            return roomReply(room);
        });
    };

    add(QStringLiteral("POST"), QStringLiteral("rooms"), [&ctx, rooms](const ApiRequest &request) {
        const JsonReader body(request.jsonBody());
        const auto game = GameLimits::game(body.string(QStringLiteral("gameId")));
        // Built and checked before the creation limit, so a request with a bad game, setting or
        // table size never reaches that limiter.
        const RoomStore::NewRoom wanted{
            game, body.boolean(QStringLiteral("isPublic")), decoding::integer(body, QStringLiteral("maxPlayers")),
            GameLimits::settings(game, Wire::Settings::fromJson(body.object(QStringLiteral("settings"))))};
        GameLimits::requirePlayers(game, wanted.maxPlayers);
        rooms->limits.creating(request.userId());
        return seated(ctx, *rooms, request.userId(), rooms->store.create(member(ctx, request), wanted));
    });

    // A code other than the caller's own room is a guess: wrong ones count
    // against the address as well, so that new accounts buy no new guesses.
    add(QStringLiteral("POST"), QStringLiteral("rooms/{}/join"), [&ctx, rooms](const ApiRequest &request) {
        rooms->limits.acting(request.userId());
        const auto code = request.params.at(0);
        const auto current = rooms->store.roomOf(request.userId());
        // Coming back to one's own room is no guess, so it skips the check on the address.
        if (!current || current->code != code)
            rooms->limits.guessing(request.clientAddress);
        try {
            return seated(ctx, *rooms, request.userId(), rooms->store.join(code, member(ctx, request)));
        } catch (const Refusal &refusal) {
            // Only an unknown code counts as wrong. A refusal with any other status leaves the
            // count alone, and each is thrown on to become the reply.
            if (refusal.status == 404)
                rooms->limits.wrongCode(request.clientAddress);
            throw;
        }
    });

    // One out of their room's match is out of the referee's too.
    add(QStringLiteral("POST"), QStringLiteral("rooms/{}/leave"), [&ctx, rooms](const ApiRequest &request) {
        // Read first, because the next line takes the user out of the room that links them to the
        // match.
        const auto match = rooms->store.matchOf(request.userId());
        rooms->fanout.changed(rooms->store.leave(request.params.at(0), request.userId()));
        if (match)
            ctx.referees.leave(*match, request.userId());
        ctx.realtime.presence().stoppedPlaying(request.userId());
        return ApiReply::ok();
    });

    action(QStringLiteral("ready"), [rooms](const QString &code, const ApiRequest &request) {
        // The wanted state is sent explicitly, so repeating a request does not flip it back.
        const JsonReader body(request.jsonBody());
        return rooms->store.setReady(code, request.userId(), body.boolean(QStringLiteral("ready")));
    });

    // Written out in full because the action helper only registers POST routes; the steps are the
    // same.
    add(QStringLiteral("PATCH"), QStringLiteral("rooms/{}/settings"), [rooms](const ApiRequest &request) {
        rooms->limits.acting(request.userId());
        const auto settings = Wire::Settings::fromJson(request.jsonBody());
        const auto room = rooms->store.setSettings(request.params.at(0), request.userId(), settings);
        rooms->fanout.changed(room);
        return roomReply(room);
    });

    action(QStringLiteral("kick"), [&ctx, rooms](const QString &code, const ApiRequest &request) {
        const JsonReader body(request.jsonBody());
        const auto seat = body.string(QStringLiteral("userId"));
        const auto room = rooms->store.kick(code, request.userId(), seat);
        // The seat may be a bot's. An id such as "bot-…" does not parse, person stays false, and
        // no notice or presence change is attempted.
        bool person = false;
        const auto kicked = seat.toLongLong(&person);
        if (person) {
            rooms->fanout.closedFor(kicked, room, QStringLiteral("L'hôte t'a retiré du salon."));
            ctx.realtime.presence().stoppedPlaying(kicked);
        }
        // The helper sends this room on to the remaining members.
        return room;
    });

    action(QStringLiteral("bots"), [rooms](const QString &code, const ApiRequest &request) {
        return rooms->store.addBot(code, request.userId());
    });

    // The member left the room's match and is back in its lobby; the others
    // hear of the room only when that ends the match.
    add(QStringLiteral("POST"), QStringLiteral("rooms/{}/back"), [&ctx, rooms](const ApiRequest &request) {
        rooms->limits.acting(request.userId());
        // Kept from before the change, to compare revisions at the end.
        const auto before = rooms->store.roomOf(request.userId());
        const auto match = rooms->store.matchOf(request.userId());
        auto room = rooms->store.back(request.params.at(0), request.userId());
        if (match) {
            ctx.referees.leave(*match, request.userId());
            // Leaving can end the match, and the handler for its end then changes the room. The
            // copy from back would be stale, so the room is read again; this relies on the user
            // still having a seat in it.
            room = *rooms->store.roomOf(request.userId());
        }
        ctx.realtime.presence().stoppedPlaying(request.userId());
        // With revision 7 before and after, only the caller gets the room; at 8 the others are
        // told as well.
        if (!before || before->revision != room.revision)
            rooms->fanout.changed(room);
        return roomReply(room);
    });

    add(QStringLiteral("POST"), QStringLiteral("rooms/{}/start"), [&ctx, rooms](const ApiRequest &request) {
        rooms->limits.acting(request.userId());
        // Made here so that the store and the referees know the match by the same id; the end of
        // the match is later traced to its room with it.
        const auto matchId = MatchStarts::newMatchId();
        // Lets the store ask about each player whether a refereed match still holds them.
        const auto room = rooms->store.start(request.params.at(0), request.userId(), matchId, [&ctx](qint64 userId) {
            return ctx.referees.holding(userId).has_value();
        });
        // Runs once the store has accepted the start, so a refused start takes nobody out of a
        // quiz.
        for (const auto &player : room.players) {
            if (!player.isBot)
                ctx.referees.leaveQuitQuiz(player.userId.toLongLong());
        }
        // The room goes out before the match begins, so its people learn of the new state ahead of
        // the start.
        rooms->fanout.changed(room);
        ctx.referees.start(MatchStarts::start(QStringLiteral("room"), room.gameId, room.settings,
                                              MatchStarts::seatsOf(room), matchId));
        return ApiReply::ok();
    });

    // A member asks a friend in: the invitation reaches them as a chat
    // message, a notification and a push.
    add(QStringLiteral("POST"), QStringLiteral("rooms/{}/invite"), [&ctx, rooms](const ApiRequest &request) {
        const auto code = request.params.at(0);
        const auto room = rooms->store.roomOf(request.userId());
        // The code in the path must be that of the caller's own room, so nobody can invite to a
        // room they only know the code of.
        if (!room || room->code != code)
            throw Refusal{403, QStringLiteral("notInRoom"), QStringLiteral("Tu ne fais pas partie de ce salon.")};
        const auto invitee = SocialService::parseId(JsonReader(request.jsonBody()).string(QStringLiteral("userId")));
        // An id that does not parse is answered as a bad request, before any message is sent.
        if (!invitee)
            return ApiReply::badRequest();
        ctx.messenger.invite(request.userId(), *invitee, room->gameId, room->code);
        return ApiReply::ok();
    });

    add(QStringLiteral("GET"), QStringLiteral("rooms/public"), [rooms](const ApiRequest &request) {
        // The list depends on who asks, since blocks hide rooms from it.
        return ApiReply::jsonBytes(rooms->fanout.publicBodyFor(request.userId()));
    });

    add(QStringLiteral("GET"), QStringLiteral("rooms/mine"), [rooms](const ApiRequest &request) {
        // Having no room is a normal answer here, not an error.
        return ApiReply::json(Wire::MaybeRoom{rooms->store.roomOf(request.userId())}.toJson());
    });

    // A match that is over frees its room for the next one.
    QObject::connect(&ctx.referees, &Referees::over, &ctx.referees, [rooms](const Wire::MatchEvent &start) {
        // Quick and daily matches end through this signal too; when the store finds no room for
        // the id, nothing is sent.
        if (const auto room = rooms->store.matchOver(start.matchId.value_or(QString())))
            rooms->fanout.changed(*room);
    });

    // Watching belongs to a socket, not just a user: someone with two sockets open can watch on
    // one of them only.
    ctx.realtime.onSocketFrame(QStringLiteral("rooms_watch"),
                               [rooms](const Caller &caller, RealtimeHub::SocketId socket, const QJsonObject &) {
                                   rooms->fanout.watch(caller.userId, socket);
                               });
    ctx.realtime.onSocketFrame(QStringLiteral("rooms_unwatch"),
                               [rooms](const Caller &, RealtimeHub::SocketId socket, const QJsonObject &) {
                                   // The socket alone is enough to stop, so the caller is not
                                   // needed.
                                   rooms->fanout.unwatch(socket);
                               });
}

} // namespace velmorra::server

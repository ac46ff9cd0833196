/*
 * Wires the social features to the outside: HTTP routes for friendships, requests, blocks, reports
 * and feed reactions, the typing frames of the realtime connection, and the hooks through which
 * other parts of the server ask about friends, blocks and privacy. Everything shares one
 * SocialService. A route checks its target, changes the store, then has sendSocial tell the
 * players whose view changed. Asking for what is already so mostly succeeds without effect, so a
 * client can repeat a call.
 */
#include "accounts/AccountStore.h"
#include "base/Database.h"
#include "base/ServerContext.h"
#include "chat/NotificationCenter.h"
#include "core/Clock.h"
#include "core/JsonReader.h"
#include "http/Router.h"
#include "realtime/RealtimeHub.h"
#include "social/SocialErrors.h"
#include "social/SocialService.h"
#include "wire/WireEvents.h"

namespace velmorra::server {

namespace {

using Social = std::shared_ptr<SocialService>;

// Who a request names, by its body's "userId" or its first path value.
struct Target {
    // Exactly one of the two is set. Callers return the refusal when there is one and may then
    // dereference the id.
    std::optional<qint64> id;
    std::optional<ApiReply> refusal;
};

// Checks in order that the text is a valid id, that it is not the caller's own and that the
// account exists. Blocks are not looked at here: each route decides what they mean for it.
Target existingPlayer(const SocialService &social, const QString &text, qint64 caller)
{
    const auto id = SocialService::parseId(text);
    if (!id)
        return {std::nullopt, ApiReply::badRequest()};
    if (*id == caller)
        return {std::nullopt, SocialErrors::notYourself()};
    if (!social.nameOf(*id))
        return {std::nullopt, SocialErrors::unknownPlayer()};
    return {id, std::nullopt};
}

QString bodyUserId(const ApiRequest &request)
{
    return JsonReader(request.jsonBody()).string(QStringLiteral("userId"));
}

// Friends of both see the new feed entries; the one who asked first is told.
void makeFriends(SocialService &social, qint64 accepter, qint64 asker)
{
    // The friend lists are read after befriend, so they cover the new friendship. They overlap
    // with the two players named first, which is harmless because sendSocial sends one frame per
    // player, and only after the commit.
    social.ctx.db.transaction([&] {
        social.store.befriend(accepter, asker, social.ctx.clock.currentDateTime());
        social.sendSocial(QList<qint64>{accepter, asker} + social.store.friendsOf(accepter)
                          + social.store.friendsOf(asker));
        social.ctx.notifications.notify(asker, NotificationCenter::Kind::FriendRequest, accepter,
                                        social.nameOf(accepter).value_or(QString()),
                                        QStringLiteral("a accepté ta demande d'ami."));
    });
}

// Sends a friend request, or makes the two friends at once when the other has already asked. The
// order of the checks decides what the caller learns, so a new check has to be placed with care.
ApiReply sendRequest(SocialService &social, qint64 me, const ApiRequest &request)
{
    const auto target = existingPlayer(social, bodyUserId(request), me);
    if (target.refusal)
        return *target.refusal;
    const auto other = *target.id;
    // Asked only once the target is known to be valid: a malformed id, one's own id or an unknown
    // player does not count against the limit.
    if (!social.requestLimit.allow(me))
        return SocialErrors::tooManyRequests();
    // The caller's own block comes first and is named openly. With blocks in both directions the
    // caller is told to unblock, and learns of the other block only as an unknown player.
    if (social.store.hasBlocked(me, other))
        return SocialErrors::unblockFirst();
    if (social.store.hasBlocked(other, me))
        return SocialErrors::unknownPlayer();
    if (social.store.areFriends(me, other))
        return SocialErrors::alreadyFriends();
    // Two players who asked each other are friends.
    if (social.store.requestState(other, me) != SocialStore::RequestState::None) {
        // Any state but None is enough here, while the accept route insists on Pending. The other
        // player's acceptRequests switch is not consulted on this path, since they asked first.
        makeFriends(social, me, other);
        return ApiReply::ok();
    }
    // Asking again is answered as a success, with no second notification. This holds for every
    // state but None, so the reply does not reveal that the request is no longer pending.
    if (social.store.requestState(me, other) != SocialStore::RequestState::None)
        return ApiReply::ok();
    // Comes after the checks for existing requests, so closing requests affects new ones only.
    if (!social.privacy.load(other).acceptRequests)
        return SocialErrors::requestsClosed();
    social.ctx.db.transaction([&] {
        social.store.addRequest(me, other, social.ctx.clock.currentDateTime());
        social.sendSocial({me, other});
        social.ctx.notifications.notify(other, NotificationCenter::Kind::FriendRequest, me,
                                        social.nameOf(me).value_or(QString()), QStringLiteral("veut devenir ton ami."));
    });
    return ApiReply::ok();
}

void registerGraphEndpoints(const Social &social)
{
    auto &router = social->ctx.router;
    const auto User = Router::Access::User;

    router.add(QStringLiteral("GET"), QStringLiteral("social"), User, [social](const ApiRequest &request) {
        // Already serialized by the service, which can reuse the bytes of an earlier answer.
        return ApiReply::jsonBytes(social->snapshotAnswer(request.userId()));
    });

    router.add(QStringLiteral("GET"), QStringLiteral("friends/requests"), User, [social](const ApiRequest &request) {
        return ApiReply::json(social->requests(request.userId()).toJson());
    });

    router.add(QStringLiteral("POST"), QStringLiteral("friends/requests"), User, [social](const ApiRequest &request) {
        return sendRequest(*social, request.userId(), request);
    });

    // Withdraws a request the caller sent. The first argument of requestState is the one who
    // asked, here the caller; accept and decline pass the other player first.
    router.add(QStringLiteral("DELETE"), QStringLiteral("friends/requests/{}"), User,
               [social](const ApiRequest &request) {
        const auto me = request.userId();
        const auto other = SocialService::parseId(request.params.at(0));
        if (!other)
            return ApiReply::badRequest();
        // Nothing to withdraw is still a success, but no frame goes out since nobody's view
        // changed.
        if (social->store.requestState(me, *other) != SocialStore::RequestState::None) {
            social->store.withdrawRequest(me, *other);
            social->sendSocial({me, *other});
        }
        return ApiReply::ok();
    });

    router.add(QStringLiteral("POST"), QStringLiteral("friends/requests/{}/accept"), User,
               [social](const ApiRequest &request) {
        const auto me = request.userId();
        const auto other = SocialService::parseId(request.params.at(0));
        if (!other)
            return ApiReply::badRequest();
        // Accepting needs a request that is still pending, so one that was withdrawn meanwhile
        // cannot create a friendship.
        if (social->store.requestState(*other, me) != SocialStore::RequestState::Pending)
            return SocialErrors::requestGone();
        makeFriends(*social, me, *other);
        return ApiReply::ok();
    });

    // The sender is not told: only the receiver's snapshot changes.
    router.add(QStringLiteral("POST"), QStringLiteral("friends/requests/{}/decline"), User,
               [social](const ApiRequest &request) {
        const auto me = request.userId();
        const auto other = SocialService::parseId(request.params.at(0));
        if (!other)
            return ApiReply::badRequest();
        // The store reports whether it changed anything; a repeated decline sends no frame.
        if (social->store.decline(*other, me))
            social->sendSocial({me});
        return ApiReply::ok();
    });

    router.add(QStringLiteral("POST"), QStringLiteral("friends/requests/decline-all"), User,
               [social](const ApiRequest &request) {
        social->store.declineAll(request.userId());
        // Sent without checking whether there were requests to decline; the senders are left out,
        // as with a single decline.
        social->sendSocial({request.userId()});
        return ApiReply::ok();
    });

    router.add(QStringLiteral("DELETE"), QStringLiteral("friends/{}"), User, [social](const ApiRequest &request) {
        const auto me = request.userId();
        const auto other = SocialService::parseId(request.params.at(0));
        if (!other)
            return ApiReply::badRequest();
        // Both lists lose an entry, so both players are told. Without a friendship the call does
        // nothing and still succeeds.
        if (social->store.areFriends(me, *other)) {
            social->store.unfriend(me, *other);
            social->sendSocial({me, *other});
        }
        return ApiReply::ok();
    });

    router.add(QStringLiteral("POST"), QStringLiteral("blocks"), User, [social](const ApiRequest &request) {
        const auto me = request.userId();
        const auto target = existingPlayer(*social, bodyUserId(request), me);
        if (target.refusal)
            return *target.refusal;
        const auto other = *target.id;
        // The blocked player hears of it only through what they lose.
        const bool linked = social->store.areFriends(me, other)
                            || social->store.requestState(me, other) != SocialStore::RequestState::None
                            || social->store.requestState(other, me) != SocialStore::RequestState::None;
        // The link between the two was worked out before this call, so it describes how they stood
        // before the block.
        social->store.block(me, other, social->ctx.clock.currentDateTime());
        // A player with no friendship or request with the caller gets no frame: a sudden refresh
        // would hint at the block.
        social->sendSocial(linked ? QList<qint64>{me, other} : QList<qint64>{me});
        // Runs once the store holds the block, so whoever reacts to the hook sees the new state.
        // Unblocking calls it as well.
        social->ctx.social.blockChanged(me, other);
        return ApiReply::ok();
    });

    router.add(QStringLiteral("DELETE"), QStringLiteral("blocks/{}"), User, [social](const ApiRequest &request) {
        const auto me = request.userId();
        const auto other = SocialService::parseId(request.params.at(0));
        if (!other)
            return ApiReply::badRequest();
        // Lifts only the caller's own block; one set by the other player stays. That player gets
        // no frame here either.
        if (social->store.hasBlocked(me, *other)) {
            social->store.unblock(me, *other);
            social->sendSocial({me});
            social->ctx.social.blockChanged(me, *other);
        }
        return ApiReply::ok();
    });

    router.add(QStringLiteral("POST"), QStringLiteral("reports"), User, [social](const ApiRequest &request) {
        const auto me = request.userId();
        const auto target = existingPlayer(*social, bodyUserId(request), me);
        if (target.refusal)
            return *target.refusal;
        // Reporting needs an existing player other than the caller, but neither friendship nor the
        // absence of a block.
        social->store.report(me, *target.id, social->ctx.clock.currentDateTime());
        return ApiReply::ok();
    });

    router.add(QStringLiteral("POST"), QStringLiteral("feed/{}/react"), User, [social](const ApiRequest &request) {
        const auto me = request.userId();
        const auto entryId = SocialService::parseId(request.params.at(0));
        if (!entryId)
            return ApiReply::badRequest();
        // Looked up as this caller sees the feed, so nobody can react to an entry that is not in
        // theirs.
        if (!social->store.feedEntryFor(me, *entryId))
            return SocialErrors::feedEntryGone();
        social->store.toggleReaction(me, *entryId);
        // Read again after the toggle, so that the reply has the new count and whether the
        // caller's reaction is now on or off.
        const auto entry = social->store.feedEntryFor(me, *entryId);
        return ApiReply::json(Wire::Reaction{entry->reacted, entry->reactions}.toJson());
    });
}

// {"type":"typing","to":id} goes on to a friend as {"type":"typing","fromUserId":me}.
void registerTypingFrames(const Social &social)
{
    // Frames with a bad id, to someone who is not a friend or over the limit are dropped without
    // an answer. The limit is asked last, so frames to people who are not friends do not use it
    // up.
    social->ctx.realtime.onFrame(QStringLiteral("typing"), [social](const Caller &caller, const QJsonObject &frame) {
        const auto to = SocialService::parseId(JsonReader(frame).string(QStringLiteral("to")));
        if (!to || !social->store.areFriends(caller.userId, *to) || !social->typingLimit.allow(caller.userId))
            return;
        // The sender's id comes from the connection and not from the frame, so a client cannot
        // appear to type as someone else.
        auto out = Wire::TypingEvent{QString::number(caller.userId)}.toJson();
        out.insert(QStringLiteral("type"), QStringLiteral("typing"));
        social->ctx.realtime.sendTo(*to, out);
    });
}

// Gives the context its view of the social data as plain functions, so their callers need not know
// SocialService. Each lambda shares ownership of the service and asks the stores anew at every
// call.
void fillHooks(const Social &social)
{
    auto &hooks = social->ctx.social;
    hooks.friendsOf = [social](qint64 userId) { return social->store.friendsOf(userId); };
    hooks.sentRequestsOf = [social](qint64 userId) {
        QList<qint64> ids;
        for (const auto &request : social->store.sent(userId))
            ids << request.userId;
        return ids;
    };
    hooks.requestListersOf = [social](qint64 userId) { return social->store.requestListersOf(userId); };
    hooks.areFriends = [social](qint64 a, qint64 b) { return social->store.areFriends(a, b); };
    hooks.isBlocked = [social](qint64 a, qint64 b) { return social->store.eitherBlocked(a, b); };
    hooks.blockedEitherWay = [social](qint64 userId) { return social->store.blockedEitherWay(userId); };
    hooks.privacy = [social](qint64 userId) { return social->privacy.load(userId); };
    // Refreshes the friends of the given players, not the players themselves unless they are
    // friends of one another. A friend of two of them is listed twice here, and sendSocial drops
    // the repeat.
    hooks.friendsSeeChanges = [social](const QList<qint64> &userIds) {
        QList<qint64> friends;
        for (const auto userId : userIds)
            friends += social->store.friendsOf(userId);
        social->sendSocial(friends);
    };
}

} // namespace

void registerSocialEndpoints(ServerContext &ctx)
{
    // One service for all routes, frames and hooks: the rate limits and kept answers live in it,
    // so a second one would count and cache separately. The handlers' shared pointers keep it
    // alive after this function returns.
    const auto social = std::make_shared<SocialService>(ctx);
    registerGraphEndpoints(social);
    registerPeopleEndpoints(social);
    registerSettingsEndpoints(social);
    registerTypingFrames(social);
    fillHooks(social);
}

} // namespace velmorra::server

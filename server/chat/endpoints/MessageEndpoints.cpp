/*
 * Maps the message routes onto Messenger: reading a thread, sending, marking as read and reacting.
 * The acting player comes from the request's user and never from the path or body, while the id in
 * the path names the other player or, for a reaction, the message. Handlers only decode and
 * encode; the chat rules stay in Messenger, whose refusals are thrown through them.
 */
#include "base/ServerContext.h"
#include "chat/Messenger.h"
#include "core/JsonReader.h"
#include "http/Refusal.h"
#include "http/Router.h"
#include "social/SocialService.h"
#include "wire/WireDecode.h"
#include "wire/WireMessage.h"

namespace velmorra::server {

namespace {

// The user or message id of the path; anything else is a bad request.
qint64 pathId(const ApiRequest &request)
{
    const auto id = SocialService::parseId(request.params.at(0));
    if (!id)
        throw DecodeError(QStringLiteral("not an id: %1").arg(request.params.at(0)));
    return *id;
}

} // namespace

void registerMessageEndpoints(ServerContext &ctx)
{
    // The handlers keep this reference, so the context must outlive the routes registered here.
    auto &messenger = ctx.messenger;
    // Gives each route the same access level and the wrapper for refusals; a route added straight
    // to the router would have neither.
    const auto add = [&ctx](const QString &method, const QString &pattern, auto handler) {
        ctx.router.add(method, pattern, Router::Access::User, answeringRefusals(handler));
    };

    add(QStringLiteral("GET"), QStringLiteral("messages/{}"), [&messenger](const ApiRequest &request) {
        return ApiReply::json(Wire::Messages{messenger.thread(request.userId(), pathId(request))}.toJson());
    });

    // {"kind": "text", "text": …} or {"kind": "gif", "gifId": …}
    add(QStringLiteral("POST"), QStringLiteral("messages/{}"), [&messenger](const ApiRequest &request) {
        const auto to = pathId(request);
        const JsonReader body(request.jsonBody());
        // The kind decides which other field is read, so a text needs no "gifId" and a GIF no
        // "text". Any other kind is a bad request.
        const auto kind = body.string(QStringLiteral("kind"));
        if (kind == QLatin1String("text"))
            return ApiReply::json(
                Wire::Sent{messenger.sendText(request.userId(), to, body.string(QStringLiteral("text")))}.toJson());
        if (kind == QLatin1String("gif"))
            return ApiReply::json(
                Wire::Sent{messenger.sendGif(request.userId(), to, body.string(QStringLiteral("gifId")))}.toJson());
        return ApiReply::badRequest();
    });

    add(QStringLiteral("POST"), QStringLiteral("messages/{}/read"), [&messenger](const ApiRequest &request) {
        // The answer is the same whether messages were marked, none were left or a block stopped
        // it, since markRead() reports nothing back.
        messenger.markRead(request.userId(), pathId(request));
        return ApiReply::ok();
    });

    // The message's reactions as the caller now sees them.
    add(QStringLiteral("POST"), QStringLiteral("messages/{}/reaction"), [&messenger](const ApiRequest &request) {
        // Both the id and the emoji are decoded before react() is called, so a malformed request
        // changes no reaction.
        const auto messageId = pathId(request);
        const auto emoji = JsonReader(request.jsonBody()).string(QStringLiteral("emoji"));
        const auto reactions = messenger.react(request.userId(), messageId, emoji);
        // The id goes out as decimal text, as in the reaction frame. The list is empty when the
        // only reaction was just taken back.
        return ApiReply::json({{QStringLiteral("messageId"), QString::number(messageId)},
                               {QStringLiteral("reactions"), Wire::encodeList(reactions)}});
    });
}

} // namespace velmorra::server

#include "accounts/AccountStore.h"
#include "accounts/AvatarPhotoStore.h"
#include "base/ServerContext.h"
#include "http/Router.h"
#include "realtime/RealtimeHub.h"

#include <QBuffer>
#include <QImageReader>

#include <memory>

namespace velmorra::server {

namespace {

constexpr qsizetype MaxPhotoBytes = 2 * 1024 * 1024; // the app sends 480 x 480 at quality 0.82

ApiReply noPhoto()
{
    return ApiReply::error(404, QStringLiteral("notFound"), QStringLiteral("Ce joueur n'a pas de photo."));
}

// If-None-Match holds "*" or a list of tags, each maybe weak (W/"x"); the
// comparison is the weak one, as HTTP asks for this header.
bool matchesTag(const QByteArray &ifNoneMatch, const QString &etag)
{
    for (auto tag : ifNoneMatch.split(',')) {
        tag = tag.trimmed();
        if (tag == "*")
            return true;
        if (tag.startsWith("W/"))
            tag = tag.mid(2);
        if (tag.size() >= 2 && tag.startsWith('"') && tag.endsWith('"') && tag.mid(1, tag.size() - 2) == etag.toLatin1())
            return true;
    }
    return false;
}

// JPEG bytes, whatever the Content-Type says: the reader must not fall back
// on guessing another format from the bytes, which would take a GIF or a PNG.
bool isJpeg(const QByteArray &bytes)
{
    if (!bytes.startsWith("\xFF\xD8\xFF"))
        return false;
    QBuffer buffer;
    buffer.setData(bytes);
    QImageReader reader(&buffer, "jpeg");
    reader.setAutoDetectImageFormat(false);
    return !reader.read().isNull();
}

void announce(const ServerContext &ctx, qint64 userId)
{
    if (const auto account = ctx.accounts.find(userId))
        ctx.realtime.broadcast({{QStringLiteral("type"), QStringLiteral("avatar")},
                                {QStringLiteral("pseudo"), account->pseudo}});
}

} // namespace

void registerAvatarEndpoints(ServerContext &ctx)
{
    auto photos = std::make_shared<AvatarPhotoStore>(ctx.db);

    ctx.router.add(QStringLiteral("GET"), QStringLiteral("avatar/{}"), Router::Access::User,
                   [&ctx, photos](const ApiRequest &request) {
        // Those blocked either way see no photo, as they find no profile.
        const auto account = ctx.accounts.findByPseudo(request.params.at(0));
        const auto userId = account ? std::optional(AccountStore::idOf(*account)) : std::nullopt;
        const auto photo = userId && !ctx.social.isBlocked(request.userId(), *userId) ? photos->find(*userId)
                                                                                     : std::nullopt;
        if (!photo)
            return noPhoto();
        ApiReply reply;
        reply.headers.append({"ETag", '"' + photo->etag.toLatin1() + '"'});
        if (matchesTag(request.header("If-None-Match"), photo->etag)) {
            reply.status = 304;
            return reply;
        }
        reply.contentType = "image/jpeg";
        reply.body = photo->jpeg;
        return reply;
    });

    const Router::BodyLimit photoLimit{
        MaxPhotoBytes, ApiReply::error(413, QStringLiteral("photoTooLarge"), QStringLiteral("Cette photo est trop lourde."))};
    ctx.router.add(QStringLiteral("PUT"), QStringLiteral("me/avatar"), Router::Access::User,
                   [&ctx, photos](const ApiRequest &request) {
        const auto type = request.header("Content-Type").split(';').first().trimmed().toLower();
        if (type != "image/jpeg" || !isJpeg(request.body))
            return ApiReply::error(400, QStringLiteral("invalidPhoto"),
                                   QStringLiteral("Cette photo n'est pas une image JPEG lisible."));
        photos->put(request.userId(), request.body);
        announce(ctx, request.userId());
        return ApiReply::ok();
    }, photoLimit);

    ctx.router.add(QStringLiteral("DELETE"), QStringLiteral("me/avatar"), Router::Access::User,
                   [&ctx, photos](const ApiRequest &request) {
        if (photos->remove(request.userId()))
            announce(ctx, request.userId());
        return ApiReply::ok();
    });
}

} // namespace velmorra::server

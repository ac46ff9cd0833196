#include "accounts/AccountStore.h"
#include "accounts/Audience.h"
#include "accounts/AvatarPhoto.h"
#include "accounts/AvatarPhotoStore.h"
#include "accounts/PhotoDecodeQueue.h"
#include "base/RateLimiter.h"
#include "base/ServerContext.h"
#include "http/Router.h"
#include "http/SessionStore.h"

#include <QHash>
#include <QPointer>

#include <qcoro/qcorofuture.h>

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

ApiReply invalidPhoto()
{
    return ApiReply::error(400, QStringLiteral("invalidPhoto"), QStringLiteral("Cette photo n'est pas une image JPEG lisible."));
}

ApiReply photoTooLarge()
{
    return ApiReply::error(413, QStringLiteral("photoTooLarge"), QStringLiteral("Cette photo est trop lourde."));
}

void announce(const ServerContext &ctx, qint64 userId)
{
    if (const auto account = ctx.accounts.find(userId))
        tellThoseWhoSee(ctx, userId, {{QStringLiteral("type"), QStringLiteral("avatar")},
                                      {QStringLiteral("pseudo"), account->pseudo}});
}

// What the photo endpoints share; a QObject so that an upload whose
// decoding ends after the server can tell.
class Photos : public QObject {
public:
    explicit Photos(ServerContext &ctx)
        : store(ctx.db), uploads(ctx.clock, AvatarPhoto::UploadsPerWindow, AvatarPhoto::UploadWindowMs)
    {
    }
    AvatarPhotoStore store;
    RateLimiter uploads; // every upload counts, refused or not
    PhotoDecodeQueue decodes;
    // Each account's photo changes are numbered as they arrive, so that a
    // photo whose decoding ends after a later change was made does not undo it.
    struct Changes {
        quint64 arrived = 0;
        quint64 made = 0;
    };
    QHash<qint64, Changes> changes;
};

// Sized from its header, then decoded and made again off the event loop.
QCoro::Task<ApiReply> upload(ServerContext &ctx, Photos *photos, ApiRequest request)
{
    const auto userId = request.userId();
    if (!photos->uploads.allow(userId))
        co_return ApiReply::error(429, QStringLiteral("tooManyPhotos"),
                                  QStringLiteral("Tu as changé de photo trop souvent. Réessaie dans une minute."));
    const auto type = request.header("Content-Type").split(';').first().trimmed().toLower();
    if (type != "image/jpeg")
        co_return invalidPhoto();
    switch (AvatarPhoto::check(request.body)) {
    case AvatarPhoto::Header::NotJpeg:
        co_return invalidPhoto();
    case AvatarPhoto::Header::TooLarge:
    case AvatarPhoto::Header::TooManyScans:
        co_return photoTooLarge();
    case AvatarPhoto::Header::Fits:
        break;
    }
    auto decoded = photos->decodes.remade(std::move(request.body));
    if (!decoded)
        co_return ApiReply::busy();
    const QPointer<Photos> alive(photos);
    const auto change = ++photos->changes[userId].arrived;
    const auto jpeg = co_await *decoded;
    if (!alive)
        co_return ApiReply::internalError();
    if (!jpeg)
        co_return invalidPhoto();
    // A sign-out while the photo waited or decoded ends what it may do: it is
    // stored only if its session still holds.
    if (!ctx.sessions.resolveAuthorization(request.header("Authorization")))
        co_return ApiReply::unauthorized();
    // A later change was made first: this photo was replaced or removed as it came.
    auto &made = photos->changes[userId].made;
    if (made > change)
        co_return ApiReply::ok();
    made = change;
    photos->store.put(userId, *jpeg);
    announce(ctx, userId);
    co_return ApiReply::ok();
}

} // namespace

void registerAvatarEndpoints(ServerContext &ctx)
{
    auto photos = std::make_shared<Photos>(ctx);

    ctx.router.add(QStringLiteral("GET"), QStringLiteral("avatar/{}"), Router::Access::User,
                   [&ctx, photos](const ApiRequest &request) {
        // Those blocked either way see no photo, as they find no profile.
        const auto account = ctx.accounts.findByPseudo(request.params.at(0));
        const auto userId = account ? std::optional(AccountStore::idOf(*account)) : std::nullopt;
        const auto photo = userId && !ctx.social.isBlocked(request.userId(), *userId) ? photos->store.find(*userId)
                                                                                     : std::nullopt;
        if (!photo)
            return noPhoto();
        ApiReply reply;
        // Never read as anything but the image it says it is.
        reply.headers.append({QByteArrayLiteral("X-Content-Type-Options"), QByteArrayLiteral("nosniff")});
        reply.headers.append({"ETag", '"' + photo->etag.toLatin1() + '"'});
        if (matchesTag(request.header("If-None-Match"), photo->etag)) {
            reply.status = 304;
            return reply;
        }
        reply.contentType = "image/jpeg";
        reply.body = photo->jpeg;
        return reply;
    });

    const Router::BodyLimit photoLimit{MaxPhotoBytes, photoTooLarge()};
    ctx.router.addAsync(QStringLiteral("PUT"), QStringLiteral("me/avatar"), Router::Access::User,
                        [&ctx, photos](ApiRequest request) { return upload(ctx, photos.get(), std::move(request)); },
                        photoLimit);

    ctx.router.add(QStringLiteral("DELETE"), QStringLiteral("me/avatar"), Router::Access::User,
                   [&ctx, photos](const ApiRequest &request) {
        auto &changes = photos->changes[request.userId()];
        changes.made = ++changes.arrived;
        if (photos->store.remove(request.userId()))
            announce(ctx, request.userId());
        return ApiReply::ok();
    });
}

} // namespace velmorra::server

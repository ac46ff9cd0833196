#include "base/Database.h"
#include "base/ServerContext.h"
#include "chat/GifFolder.h"
#include "chat/Messenger.h"
#include "core/TextFold.h"
#include "http/Router.h"
#include "social/SocialErrors.h"
#include "wire/GifPage.h"

#include <QUrl>

#include <memory>

namespace velmorra::server {

namespace {

constexpr int PageSize = 20;
constexpr qsizetype MaxQueryLength = 100;
constexpr int MaxOffset = GifFolder::MaxFiles;

ApiReply gifsOff()
{
    return ApiReply::error(503, QStringLiteral("gifsOff"),
                           QStringLiteral("La recherche de GIF n'est pas activée sur ce serveur."));
}

// Where the app fetches a GIF: this server's own address, by the
// listening host (loopback when it listens everywhere) and port.
QUrl fileUrl(const ServerContext &ctx, const QString &id)
{
    const auto host = ctx.options.host;
    const bool everywhere = host == QHostAddress::Any || host == QHostAddress::AnyIPv4 || host == QHostAddress::AnyIPv6;
    QUrl url;
    url.setScheme(QStringLiteral("http"));
    url.setHost(everywhere ? QStringLiteral("127.0.0.1") : host.toString());
    url.setPort(ctx.port);
    url.setPath(QStringLiteral("/gifs/files/") + id);
    return url;
}

std::optional<int> offsetOf(const ApiRequest &request)
{
    const auto text = request.query.value(QStringLiteral("offset"), QStringLiteral("0"));
    bool ok = false;
    const int offset = text.toInt(&ok);
    return ok && offset >= 0 && offset <= MaxOffset ? std::optional(offset) : std::nullopt;
}

} // namespace

void registerGifEndpoints(ServerContext &ctx)
{
    if (!ctx.options.gifFolder) {
        ctx.router.add(QStringLiteral("GET"), QStringLiteral("gifs"), Router::Access::User,
                       [](const ApiRequest &) { return gifsOff(); });
        return;
    }
    const auto folder = std::make_shared<GifFolder>(*ctx.options.gifFolder);

    // Titles containing the query, ignoring case and accents; every GIF for
    // an empty one. The GIFs handed out can then be sent in a message.
    ctx.router.add(QStringLiteral("GET"), QStringLiteral("gifs"), Router::Access::User,
                   [&ctx, folder](const ApiRequest &request) {
        const auto query = request.query.value(QStringLiteral("q")).trimmed();
        if (query.size() > MaxQueryLength)
            return SocialErrors::queryTooLong();
        const auto offset = offsetOf(request);
        if (!offset)
            return ApiReply::badRequest();
        QList<GifFolder::Entry> found;
        for (const auto &entry : folder->entries())
            if (foldedContains(entry.title, query))
                found.append(entry);
        Wire::GifPage page;
        // A page's GIFs are remembered all together, or none with an error.
        ctx.db.transaction([&] {
            for (qsizetype i = *offset; i < found.size() && page.gifs.size() < PageSize; ++i) {
                const auto &entry = found.at(i);
                const auto url = fileUrl(ctx, entry.id);
                const GifMedia gif{entry.id, url, url, double(entry.width), double(entry.height), entry.title};
                ctx.messenger.store.rememberGif(gif);
                page.gifs.append(gif);
            }
        });
        if (*offset + PageSize < found.size())
            page.next = *offset + PageSize;
        return ApiReply::json(page.toJson());
    });

    // The image loader sends no bearer: the bytes of a listed GIF are public.
    ctx.router.add(QStringLiteral("GET"), QStringLiteral("gifs/files/{}"), Router::Access::Public,
                   [folder](const ApiRequest &request) {
        const auto bytes = folder->bytes(request.params.at(0));
        if (!bytes)
            return ApiReply::notFound();
        ApiReply reply;
        reply.body = *bytes;
        reply.contentType = "image/gif";
        reply.headers.append(qMakePair(QByteArrayLiteral("Cache-Control"), QByteArrayLiteral("max-age=3600")));
        return reply;
    });
}

} // namespace velmorra::server

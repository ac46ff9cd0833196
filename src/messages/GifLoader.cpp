/*
 * Fetches GIFs over HTTP and turns them into frame lists ready to play. `load()` tries the cache,
 * checks the scheme, waits for `download()`, then runs `decode()` on a worker thread and stores
 * the result back on its own side. Frames are shared and constant, so a view can go on playing a
 * GIF that the cache has dropped. The current loader is held by a guarded pointer, which turns
 * null when the loader is destroyed.
 */
#include "messages/GifLoader.h"

#include <QBuffer>
#include <QImageReader>
#include <QNetworkReply>
#include <QPointer>
#include <QtConcurrent/QtConcurrentRun>

#include <qcoro/qcorofuture.h>
#include <qcoro/qcoronetworkreply.h>

#include <cmath>

namespace velmorra {

namespace {

QPointer<GifLoader> s_current;

} // namespace

int GifFrames::frameAt(qint64 elapsedMs) const
{
    // Also keeps the modulo and division below from dividing by zero.
    if (frames.size() < 2 || durationMs <= 0)
        return 0;
    const qint64 t = elapsedMs % durationMs;
    // With 4 frames over 400 ms, 950 ms elapsed gives t = 150 and frame 150 * 4 / 400 = 1. As t
    // stays below the duration, the index stays below the frame count.
    return int(t * frames.size() / durationMs);
}

GifLoader::GifLoader(QObject *parent) : QObject(parent) {}

GifLoader *GifLoader::current()
{
    return s_current;
}

void GifLoader::setCurrent(GifLoader *loader)
{
    s_current = loader;
}

QString GifLoader::key(const QUrl &url, double maxPixel)
{
    // The size is part of the key because the same file is decoded differently for each size;
    // 200.9 and 200.2 both give "200|" and share an entry.
    return QString::number(qint64(std::trunc(maxPixel))) + QLatin1Char('|') + url.toString(QUrl::FullyEncoded);
}

std::shared_ptr<const GifFrames> GifLoader::decode(const QByteArray &bytes, double maxPixel)
{
    QByteArray data = bytes;
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    const QSize size = reader.size();
    // An 800 by 400 image with a limit of 200 is read at 200 by 100.
    if (size.isValid() && std::max(size.width(), size.height()) > maxPixel)
        reader.setScaledSize(size.scaled(QSize(int(maxPixel), int(maxPixel)), Qt::KeepAspectRatio));

    auto frames = std::make_shared<GifFrames>();
    while (frames->frames.size() < maxFrames) {
        QImage frame;
        // A failed read ends the loop but keeps the earlier frames, so a file cut short can still
        // play its beginning.
        if (!reader.read(&frame))
            break;
        const int delay = reader.nextImageDelay();
        frames->frames.append(frame);
        // Delays of 0 and 50 count as 100 and 50: the two frames last 150 ms together, and
        // `frameAt()` shows each for 75 ms.
        frames->durationMs += delay < shortDelayMs ? defaultDelayMs : delay;
        frames->bytes += frame.sizeInBytes();
    }
    if (frames->frames.isEmpty())
        return nullptr;
    return frames;
}

std::shared_ptr<const GifFrames> GifLoader::cached(const QUrl &url, double maxPixel)
{
    return m_cache.use(key(url, maxPixel)).value_or(nullptr);
}

QCoro::Task<std::optional<QByteArray>> GifLoader::download(QUrl url)
{
    QNetworkRequest request(url);
    auto *reply = m_network.get(request);
    connect(reply, &QNetworkReply::downloadProgress, reply, [reply](qint64 received, qint64 total) {
        // `total` is -1 when the server gives no length, so the received count is checked too.
        // Aborting finishes the reply with an error, which resumes the wait below.
        if (received > maxFileBytes || total > maxFileBytes)
            reply->abort();
    });
    co_await qCoro(reply).waitForFinished();
    // Deletion waits for the event loop, so the reply can still be read in the rest of this
    // function, which does not suspend again.
    reply->deleteLater();
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (reply->error() != QNetworkReply::NoError || status < 200 || status > 299)
        co_return std::nullopt;
    const QByteArray body = reply->readAll();
    if (body.size() > maxFileBytes)
        co_return std::nullopt;
    co_return body;
}

// The address is taken by value because a reference could dangle once the coroutine suspends.
QCoro::Task<std::shared_ptr<const GifFrames>> GifLoader::load(QUrl url, double maxPixel)
{
    if (auto hit = cached(url, maxPixel))
        co_return hit;
    const QString scheme = url.scheme().toLower();
    if (scheme != QLatin1String("http") && scheme != QLatin1String("https"))
        co_return std::shared_ptr<const GifFrames>();
    // The loader may be destroyed while the coroutine waits, so `m_cache` is touched afterwards
    // only if this pointer still holds.
    QPointer self(this);
    const auto body = co_await download(url);
    if (!self || !body)
        co_return std::shared_ptr<const GifFrames>();
    auto frames = co_await QtConcurrent::run(&GifLoader::decode, *body, maxPixel);
    // A GIF bigger than the whole budget plays without being kept.
    if (self && frames)
        m_cache.keep(key(url, maxPixel), frames, frames->bytes);
    co_return frames;
}

} // namespace velmorra

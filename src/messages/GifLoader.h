#pragma once

#include "core/SizedCache.h"

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QNetworkAccessManager>
#include <QObject>
#include <QUrl>

#include <qcoro/qcorotask.h>

#include <memory>
#include <optional>

namespace velmorra {

// The decoded frames of one GIF, played evenly spaced over `durationMs`.
struct GifFrames {
    QList<QImage> frames;
    int durationMs = 0;
    qint64 bytes = 0;

    // The frame shown `elapsedMs` after the start, looping.
    int frameAt(qint64 elapsedMs) const;
};

// Downloads GIF files (their own network access, never the API's bearer),
// decodes them off the GUI thread at a bounded size and keeps the frames in
// a small cache shared by every view. GUI thread only.
class GifLoader : public QObject {
    Q_OBJECT
public:
    static constexpr int maxFrames = 120;
    static constexpr int shortDelayMs = 20;   // below it, or missing: 100 ms
    static constexpr int defaultDelayMs = 100;
    static constexpr qint64 maxFileBytes = 8 * 1024 * 1024;
    static constexpr int cacheEntries = 80;
    static constexpr qint64 cacheBytes = 64 * 1024 * 1024;

    explicit GifLoader(QObject *parent = nullptr);

    // "<whole maxPixel>|<url>".
    static QString key(const QUrl &url, double maxPixel);
    // Frames scaled so that neither side exceeds `maxPixel` (never enlarged),
    // the first 120 at most; null when nothing decodes.
    static std::shared_ptr<const GifFrames> decode(const QByteArray &bytes, double maxPixel);

    std::shared_ptr<const GifFrames> cached(const QUrl &url, double maxPixel);
    // The cached frames, else the file downloaded and decoded; null when the
    // address is not http(s), the reply is not 2xx, the body is over 8 MiB
    // or does not decode. Nothing failed is cached.
    QCoro::Task<std::shared_ptr<const GifFrames>> load(QUrl url, double maxPixel);

    static GifLoader *current();
    static void setCurrent(GifLoader *loader);

private:
    QCoro::Task<std::optional<QByteArray>> download(QUrl url);

    QNetworkAccessManager m_network;
    SizedCache<std::shared_ptr<const GifFrames>> m_cache{cacheBytes, cacheEntries};
};

} // namespace velmorra

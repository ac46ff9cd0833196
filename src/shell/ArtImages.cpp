#include "shell/ArtImages.h"

#include "shell/RedecodedPictures.h"

#include <QImageReader>
#include <QQmlEngine>
#include <QtGui/private/qimage_p.h>

namespace velmorra {

ArtImageProvider::ArtImageProvider() : QQuickImageProviderWithOptions(QQuickImageProvider::Image) {}

QImage ArtImageProvider::requestImage(const QString &name, QSize *size, const QSize &requestedSize,
                                      const QQuickImageProviderOptions &options)
{
    QImageReader reader(QStringLiteral(":/velmorra/images/%1.svg").arg(name), "svg");
    // Told the format, the reader still tries each format plugin in turn
    // until one reads it, unless it is told not to guess.
    reader.setAutoDetectImageFormat(false);
    const QSize original = reader.size();
    if (size)
        *size = original;
    const QSize scaled = loadSize(original, requestedSize, reader.format(), options);
    if (scaled.isValid())
        reader.setScaledSize(scaled);
    QImage image;
    if (!reader.read(&image))
        return {};
    // As Qt Quick keeps a picture file: drawn without blending where no
    // pixel is translucent.
    if (image.hasAlphaChannel() && !image.data_ptr()->checkForAlphaPixels())
        image.convertTo(QImage::Format_RGB32);
    return image;
}

ArtUrls::ArtUrls(QQmlEngine &engine)
{
    if (!engine.imageProvider(ArtImageProvider::id))
        engine.addImageProvider(ArtImageProvider::id, redecodingImageProvider(std::make_shared<ArtImageProvider>()));
}

QUrl ArtUrls::url(const QString &name) const
{
    return QUrl(QStringLiteral("image://%1/%2").arg(ArtImageProvider::id, name));
}

} // namespace velmorra

/*
 * Wraps an image provider so that decoded pixels need not stay in memory behind their textures. A
 * request decodes once through the wrapped provider and returns a factory that holds the image and
 * a closure able to repeat the request. The first texture takes the image; later ones run the
 * closure, which shares ownership of the provider and so keeps it alive.
 */
#include "shell/RedecodedPictures.h"

#include <QQuickWindow>
#include <QtQuick/private/qquickpixmapcache_p.h>

#include <utility>

namespace velmorra {

namespace {

// In the formats Qt's own factory keeps, so a picture draws the same.
QImage uploadable(const QImage &image)
{
    if (image.isNull() || image.format() == QImage::Format_ARGB32_Premultiplied || image.format() == QImage::Format_RGB32)
        return image;
    return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

QImage requested(QQuickImageProvider &pictures, const QString &id, QSize *size, const QSize &requestedSize,
                 const QQuickImageProviderOptions &options)
{
    // The short form has no place for the options, so a provider that knows them must be called
    // through the longer one.
    if (auto *withOptions = dynamic_cast<QQuickImageProviderWithOptions *>(&pictures))
        return withOptions->requestImage(id, size, requestedSize, options);
    return pictures.requestImage(id, size, requestedSize);
}

} // namespace

RedecodedTexture::RedecodedTexture(const QImage &decoded, Decode decode)
    : m_image(uploadable(decoded)), m_decode(std::move(decode)), m_size(m_image.size())
{
}

QImage RedecodedTexture::takeImage() const
{
    // Held only for the swap: decoding happens outside the lock, so no thread waits on it for a
    // decode.
    const QMutexLocker lock(&m_lock);
    return std::exchange(m_image, QImage());
}

QSGTexture *RedecodedTexture::createTexture(QQuickWindow *window) const
{
    QImage image = takeImage();
    if (image.isNull())
        image = uploadable(m_decode());
    if (image.isNull())
        return nullptr;
    return window->createTextureFromImage(image, QQuickWindow::TextureCanUseAtlas);
}

int RedecodedTexture::textureByteCount() const
{
    // Four bytes for each pixel, so 100 x 50 gives 20000, whether or not the pixels are still
    // held.
    return m_size.width() * m_size.height() * 4;
}

QImage RedecodedTexture::image() const
{
    {
        const QMutexLocker lock(&m_lock);
        // Unlike takeImage(), this leaves the image in place for the first texture.
        if (!m_image.isNull())
            return m_image;
    }
    return uploadable(m_decode());
}

namespace {

class RedecodingImageProvider final : public QQuickImageProviderWithOptions {
public:
    explicit RedecodingImageProvider(std::shared_ptr<QQuickImageProvider> pictures)
        : QQuickImageProviderWithOptions(QQuickImageProvider::Texture, pictures->flags()), m_pictures(std::move(pictures))
    {
    }

    QQuickTextureFactory *requestTexture(const QString &id, QSize *size, const QSize &requestedSize,
                                         const QQuickImageProviderOptions &options) override
    {
        const QImage decoded = requested(*m_pictures, id, size, requestedSize, options);
        if (decoded.isNull())
            return nullptr;
        // Everything is captured by value, as the closure runs after this call has returned. It
        // passes null for the size, which the wrapped provider must accept.
        return new RedecodedTexture(decoded, [pictures = m_pictures, id, requestedSize, options] {
            return requested(*pictures, id, nullptr, requestedSize, options);
        });
    }

private:
    std::shared_ptr<QQuickImageProvider> m_pictures;
};

} // namespace

QQuickImageProvider *redecodingImageProvider(std::shared_ptr<QQuickImageProvider> pictures)
{
    return new RedecodingImageProvider(std::move(pictures));
}

} // namespace velmorra

#pragma once

#include <QImage>
#include <QMutex>
#include <QQuickImageProvider>
#include <QQuickTextureFactory>

#include <functional>
#include <memory>

namespace velmorra {

// A picture whose decoded pixels are kept only until its texture is made,
// and decoded again when a scene graph made anew (its graphics device lost,
// or let go of while the window was hidden) asks for the texture once more.
// Qt's own factory, told to let go of them (QSG_TRANSIENT_IMAGES), has
// nothing left to make that texture from: the picture no longer draws.
class RedecodedTexture final : public QQuickTextureFactory {
public:
    using Decode = std::function<QImage()>;

    RedecodedTexture(const QImage &decoded, Decode decode);

    QSGTexture *createTexture(QQuickWindow *window) const override;
    QSize textureSize() const override { return m_size; }
    int textureByteCount() const override;
    QImage image() const override;

private:
    // The image before its first texture, then nothing: decoded again on
    // demand. Textures are made on the render thread.
    QImage takeImage() const;

    mutable QMutex m_lock;
    mutable QImage m_image;
    Decode m_decode;
    QSize m_size;
};

// An image provider, to hand to the QML engine in place of `pictures`, that
// serves the pictures of `pictures` as RedecodedTexture: each is decoded
// again by `pictures` when it must be.
QQuickImageProvider *redecodingImageProvider(std::shared_ptr<QQuickImageProvider> pictures);

} // namespace velmorra

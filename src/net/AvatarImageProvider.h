#pragma once

#include <QPointer>
#include <QQuickImageProvider>

namespace velmorra {

class AvatarStore;

// Serves `PhotoDisc`: "image://avatars/<revision>/<percent-encoded pseudo>"
// gives the photo that the discs showing that player hold, aspect-filled and
// clipped to a disc of the requested size, or a transparent pixel when there
// is none. The revision is the one of that pseudo's last change
// (`AvatarSource`), so its discs ask again when its photo changes. It asks
// the server nothing, and it is asked from the image loader's thread, where
// the photo is decoded away from the thread that draws.
class AvatarImageProvider final : public QQuickImageProvider {
public:
    static inline const QString id = QStringLiteral("avatars");

    explicit AvatarImageProvider(AvatarStore &store);

    QImage requestImage(const QString &id, QSize *size, const QSize &requestedSize) override;

    static QString pseudoOf(const QString &id);
    static QImage disc(const QImage &photo, int diameter);

private:
    QPointer<AvatarStore> m_store;
};

} // namespace velmorra

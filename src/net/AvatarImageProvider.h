#pragma once

#include <QPointer>
#include <QQuickImageProvider>

namespace velmorra {

class AvatarStore;

// Serves `PhotoDisc`: "image://avatars/<revision>/<percent-encoded pseudo>"
// gives that player's cached photo, aspect-filled and clipped to a disc of
// the requested size, or a transparent pixel when there is none. The
// revision is the one of that pseudo's last change (`AvatarSource`), so its
// discs ask again when its photo changes; asking is what starts downloads
// and revalidations.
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

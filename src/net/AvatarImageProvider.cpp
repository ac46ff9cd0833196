/*
 * Turns an image id into a round photo: the id yields the pseudo, the store decodes the photo held
 * for it, and a painter fills a disc with that. No picture is kept here, so each request decodes
 * and draws again.
 */
#include "net/AvatarImageProvider.h"

#include "net/AvatarStore.h"

#include <QPainter>
#include <QPainterPath>
#include <QUrl>

namespace velmorra {

namespace {
constexpr int defaultDiameter = 96;
} // namespace

AvatarImageProvider::AvatarImageProvider(AvatarStore &store)
    : QQuickImageProvider(QQuickImageProvider::Image), m_store(&store)
{
}

QString AvatarImageProvider::pseudoOf(const QString &id)
{
    // Without a slash, indexOf() gives -1 and the whole id is decoded; "7/a%2Fb" gives "a/b".
    const auto slash = id.indexOf(QLatin1Char('/'));
    return QUrl::fromPercentEncoding(id.mid(slash + 1).toUtf8());
}

QImage AvatarImageProvider::disc(const QImage &photo, int diameter)
{
    QImage out(diameter, diameter, QImage::Format_ARGB32_Premultiplied);
    out.fill(Qt::transparent);
    // The shorter side sets the scale, so the photo covers the disc: 480 x 240 at diameter 96 is
    // drawn 192 x 96 from x = -48. A side of 0 would divide by zero, which requestImage() rules
    // out beforehand.
    const qreal scale = qreal(diameter) / qMin(photo.width(), photo.height());
    const qreal width = photo.width() * scale;
    const qreal height = photo.height() * scale;
    QPainter painter(&out);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    QPainterPath circle;
    circle.addEllipse(QRectF(0, 0, diameter, diameter));
    painter.setClipPath(circle);
    painter.drawImage(QRectF((diameter - width) / 2, (diameter - height) / 2, width, height), photo);
    return out;
}

QImage AvatarImageProvider::requestImage(const QString &id, QSize *size, const QSize &requestedSize)
{
    const auto pseudo = pseudoOf(id);
    const int requested = qMax(requestedSize.width(), requestedSize.height());
    const int diameter = requested > 0 ? requested : defaultDiameter;
    QImage photo;
    if (auto *store = m_store.data())
        photo = store->heldImage(pseudo, diameter);
    QImage result;
    if (photo.isNull() || photo.width() <= 0 || photo.height() <= 0) {
        result = QImage(1, 1, QImage::Format_ARGB32_Premultiplied);
        result.fill(Qt::transparent);
    } else {
        result = disc(photo, diameter);
    }
    if (size)
        *size = result.size();
    return result;
}

} // namespace velmorra

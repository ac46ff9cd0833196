#include "net/AvatarStore.h"

#include "core/Clock.h"
#include "net/Api.h"
#include "net/ApiError.h"
#include "net/SessionToken.h"

#include <QBuffer>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPainter>
#include <QPointer>

#include <qcoro/qcoronetworkreply.h>

using namespace Qt::Literals::StringLiterals;

namespace velmorra {

namespace {

// Deletes the reply later unless its manager (and so the store) went first.
struct ReplyGuard {
    QPointer<QNetworkReply> reply;
    explicit ReplyGuard(QNetworkReply *r) : reply(r) {}
    ReplyGuard(const ReplyGuard &) = delete;
    ReplyGuard &operator=(const ReplyGuard &) = delete;
    ~ReplyGuard()
    {
        if (reply)
            reply->deleteLater();
    }
};

// No HTTP status means the reply never came from a server.
int statusOf(const QNetworkReply &reply)
{
    const auto status = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute);
    return status.isValid() ? status.toInt() : 0;
}

// What to send back as If-None-Match. A weak tag goes back exactly as
// received; a strong one is stored without its quotes and re-quoted, so a
// missing header gives "".
QByteArray revalidationTag(const QByteArray &header)
{
    if (header.startsWith("W/"))
        return header;
    QByteArray tag = header;
    while (tag.startsWith('"'))
        tag.remove(0, 1);
    while (tag.endsWith('"'))
        tag.chop(1);
    return '"' + tag + '"';
}

} // namespace

AvatarStore::AvatarStore(Api &api, SessionToken &token, Clock &clock, QObject *parent)
    : QObject(parent), m_api(api), m_token(token), m_clock(clock)
{
}

void AvatarStore::bump()
{
    ++m_revision;
    emit revisionChanged();
}

void AvatarStore::keep(const QString &key, const QImage &image)
{
    // What is known of an evicted photo's version goes with it.
    for (const auto &evicted : m_images.keep(key, image, image.sizeInBytes())) {
        m_etags.remove(evicted);
        m_checked.remove(evicted);
    }
}

bool AvatarStore::hasImage(const QString &pseudo) const
{
    return m_images.contains(keyOf(pseudo));
}

QImage AvatarStore::image(const QString &pseudo)
{
    const auto key = keyOf(pseudo);
    const auto cached = m_images.use(key).value_or(QImage());
    if (m_token.current() && !m_loading.contains(key)) {
        const auto ttl = m_images.contains(key) ? photoTtlMs : noPhotoTtlMs;
        const auto checked = m_checked.find(key);
        if (checked == m_checked.end() || m_clock.elapsed() - *checked > ttl)
            startFetch(pseudo);
    }
    return cached;
}

void AvatarStore::startFetch(const QString &pseudo)
{
    m_loading.insert(keyOf(pseudo));
    fetch(pseudo);
}

QCoro::Task<> AvatarStore::fetch(QString pseudo)
{
    QPointer<AvatarStore> self(this);
    const auto key = keyOf(pseudo);
    const auto generation = m_generation.value(key);
    const auto epoch = m_epoch;

    if (const auto token = m_token.current()) {
        QNetworkRequest request(m_api.url(u"avatar/"_s + Api::segment(pseudo)));
        request.setTransferTimeout(timeoutMs);
        request.setRawHeader("Authorization", "Bearer " + token->toUtf8());
        if (m_images.contains(key) && m_etags.contains(key))
            request.setRawHeader("If-None-Match", m_etags.value(key));
        const ReplyGuard guard(m_network.get(request));
        co_await qCoro(guard.reply.data()).waitForFinished();
        if (!self || !guard.reply || m_epoch != epoch)
            co_return;
        auto *reply = guard.reply.data();

        const int status = statusOf(*reply);
        if (status != 0 && m_generation.value(key) == generation) {
            if (status == 404) {
                const bool hadImage = m_images.take(key).has_value();
                m_etags.remove(key);
                if (hadImage)
                    bump();
            } else if (status == 200) {
                const auto image = QImage::fromData(reply->readAll());
                if (!image.isNull()) {
                    keep(key, image);
                    m_etags.insert(key, revalidationTag(reply->rawHeader("ETag")));
                    bump();
                }
            }
        }
    }

    m_loading.remove(key);
    m_checked.insert(key, m_clock.elapsed());
    if (m_stale.remove(key) && m_token.current())
        startFetch(pseudo);
}

void AvatarStore::invalidate(const QString &pseudo)
{
    const auto key = keyOf(pseudo);
    m_checked.remove(key);
    m_etags.remove(key);
    if (!m_token.current())
        return;
    if (m_loading.contains(key))
        m_stale.insert(key);
    else
        startFetch(pseudo);
}

void AvatarStore::rename(const QString &from, const QString &to)
{
    const auto oldKey = keyOf(from);
    const auto newKey = keyOf(to);
    if (oldKey == newKey)
        return;
    if (const auto moved = m_images.take(oldKey))
        keep(newKey, *moved);
    if (m_etags.contains(oldKey))
        m_etags.insert(newKey, m_etags.take(oldKey));
    m_checked.remove(oldKey);
    m_checked.remove(newKey);
    bump();
}

void AvatarStore::reset()
{
    ++m_epoch;
    m_images.clear();
    m_etags.clear();
    m_checked.clear();
    m_loading.clear();
    m_stale.clear();
    bump();
}

QImage AvatarStore::render(const QImage &photo)
{
    QImage square(side, side, QImage::Format_RGB32);
    square.fill(Qt::black);
    const qreal shorter = qMin(photo.width(), photo.height());
    const qreal scale = side / shorter;
    const qreal width = photo.width() * scale;
    const qreal height = photo.height() * scale;
    QPainter painter(&square);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRectF((side - width) / 2, (side - height) / 2, width, height), photo);
    return square;
}

QCoro::Task<> AvatarStore::upload(QImage photo, QString pseudo)
{
    if (qMin(photo.width(), photo.height()) <= 0)
        throw ApiError::unexpected();
    const auto square = render(photo);
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    if (!square.save(&buffer, "JPEG", jpegQuality) || jpeg.isEmpty())
        throw ApiError::unexpected();
    if (!co_await sendOwnPhoto(jpeg))
        co_return;
    const auto key = keyOf(pseudo);
    ++m_generation[key];
    keep(key, square);
    m_etags.remove(key);
    m_checked.insert(key, m_clock.elapsed());
    bump();
}

QCoro::Task<> AvatarStore::remove(QString pseudo)
{
    if (!co_await sendOwnPhoto(std::nullopt))
        co_return;
    const auto key = keyOf(pseudo);
    ++m_generation[key];
    m_images.take(key);
    m_etags.remove(key);
    bump();
}

QCoro::Task<bool> AvatarStore::sendOwnPhoto(std::optional<QByteArray> jpeg)
{
    const auto token = m_token.current();
    if (!token)
        throw ApiError::unexpected();
    QPointer<AvatarStore> self(this);
    const auto epoch = m_epoch;
    QNetworkRequest request(m_api.url(u"me/avatar"_s));
    request.setTransferTimeout(timeoutMs);
    request.setRawHeader("Authorization", "Bearer " + token->toUtf8());
    if (jpeg)
        request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("image/jpeg"));
    const ReplyGuard guard(jpeg ? m_network.put(request, *jpeg) : m_network.deleteResource(request));
    co_await qCoro(guard.reply.data()).waitForFinished();
    if (!self || !guard.reply)
        co_return false;

    const int status = statusOf(*guard.reply);
    if (status == 0)
        throw ApiError::offline();
    if (status != 200)
        throw ApiError::unexpected();
    // A reset while the request was out belongs to another session.
    co_return m_epoch == epoch;
}

} // namespace velmorra

#include "net/AvatarStore.h"

#include "core/Clock.h"
#include "net/Api.h"
#include "net/ApiError.h"
#include "net/SessionToken.h"

#include <QBuffer>
#include <QImageReader>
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

// A photo's shorter side is brought down to `shorterSide` while it is
// decoded (JPEG decodes at a fraction of its size at little cost); null when
// the bytes are no JPEG. The format is never guessed from the content, so
// that no other decoder (GIF, PNG, SVG) ever reads what the server sends;
// what lacks JPEG's start-of-image marker is not even handed to the decoder,
// which would log each one.
QImage decode(const QByteArray &bytes, int shorterSide)
{
    if (!bytes.startsWith("\xFF\xD8"))
        return {};
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "JPEG");
    reader.setAutoDetectImageFormat(false);
    const QSize size = reader.size();
    const int shorter = qMin(size.width(), size.height());
    if (shorterSide > 0 && shorter > shorterSide)
        reader.setScaledSize(QSize(qMax(1, size.width() * shorterSide / shorter),
                                   qMax(1, size.height() * shorterSide / shorter)));
    return reader.read();
}

// Enough to learn whether a reply's body is an image without decoding it whole.
constexpr int probeSide = 16;

} // namespace

AvatarStore::AvatarStore(Api &api, SessionToken &token, Clock &clock, qint64 budgetBytes, QObject *parent)
    : QObject(parent), m_api(api), m_token(token), m_clock(clock), m_budgetBytes(budgetBytes), m_photos(budgetBytes)
{
    // Requests carry the session token: another origin never gets them.
    m_network.setRedirectPolicy(QNetworkRequest::SameOriginRedirectPolicy);
}

void AvatarStore::changed(const QStringList &keys)
{
    ++m_revision;
    for (const auto &key : keys)
        m_changedAt.insert(key, m_revision);
    emit revisionChanged();
    for (const auto &key : keys)
        emit photoChanged(key);
}

void AvatarStore::keep(const QString &key, const Photo &photo)
{
    m_left.remove(key);
    {
        const QMutexLocker lock(&m_heldLock);
        if (const auto held = m_held.find(key); held != m_held.end()) {
            if (photo.bytes.size() + photo.tag.size() <= m_budgetBytes)
                held->photo = photo;
            else
                held->photo.reset();
            return;
        }
    }
    keepInBudget(key, photo);
}

void AvatarStore::keepInBudget(const QString &key, const Photo &photo)
{
    for (const auto &left : m_photos.keep(key, photo, photo.bytes.size() + photo.tag.size()))
        m_left.insert(left);
}

std::optional<AvatarStore::Photo> AvatarStore::find(const QString &key)
{
    if (const auto held = m_held.constFind(key); held != m_held.cend())
        return held->photo;
    return m_photos.use(key);
}

std::optional<AvatarStore::Photo> AvatarStore::take(const QString &key)
{
    m_left.remove(key);
    {
        const QMutexLocker lock(&m_heldLock);
        if (const auto held = m_held.find(key); held != m_held.end())
            return std::exchange(held->photo, std::nullopt);
    }
    return m_photos.take(key);
}

bool AvatarStore::has(const QString &key) const
{
    if (const auto held = m_held.constFind(key); held != m_held.cend())
        return held->photo.has_value();
    return m_photos.contains(key);
}

bool AvatarStore::hasImage(const QString &pseudo) const
{
    return has(keyOf(pseudo));
}

void AvatarStore::hold(const QString &pseudo)
{
    const auto key = keyOf(pseudo);
    bool first = false;
    {
        const QMutexLocker lock(&m_heldLock);
        auto &held = m_held[key];
        first = held.discs++ == 0;
        if (first) {
            held.pseudo = pseudo;
            held.photo = m_photos.take(key);
        }
    }
    // No disc draws a photo that left the budget: the first to show it
    // again asks for it now. A photo kept is shown as it is: a disc made
    // again and again (a carousel's turn) asks nothing of it, and a change
    // of it comes with a realtime frame, unless it came while that link was
    // down: the first disc to show what was checked before it came back asks.
    if (first && m_left.contains(key))
        m_checked.remove(key);
    const auto round = m_checkedRound.constFind(key);
    const bool missed = first && round != m_checkedRound.cend() && *round < m_round;
    if (missed)
        m_checked.remove(key);
    if (!has(key) || missed)
        ask(pseudo);
    if (first)
        checkAgainWhenDue(key);
}

void AvatarStore::release(const QString &pseudo)
{
    const auto key = keyOf(pseudo);
    std::optional<Photo> photo;
    {
        const QMutexLocker lock(&m_heldLock);
        const auto held = m_held.find(key);
        if (held == m_held.end() || --held->discs > 0)
            return;
        photo = held->photo;
        m_held.erase(held);
    }
    m_rechecks.take(key).cancel();
    // The last disc of it went: it now takes its place in the budget as
    // the most recently shown.
    if (photo)
        keepInBudget(key, *photo);
}

QImage AvatarStore::heldImage(const QString &pseudo, int shorterSide) const
{
    QByteArray bytes;
    {
        const QMutexLocker lock(&m_heldLock);
        if (const auto held = m_held.constFind(keyOf(pseudo)); held != m_held.cend() && held->photo)
            bytes = held->photo->bytes;
    }
    return bytes.isEmpty() ? QImage() : decode(bytes, shorterSide);
}

int AvatarStore::revisionOf(const QString &pseudo) const
{
    return qMax(m_changedAt.value(keyOf(pseudo)), m_clearedAt);
}

void AvatarStore::ask(const QString &pseudo)
{
    const auto key = keyOf(pseudo);
    if (!m_token.current() || m_loading.contains(key))
        return;
    if (const auto failure = m_failures.constFind(key); failure != m_failures.cend()) {
        if (!failure->wait.isActive())
            startFetch(pseudo);
        return;
    }
    const auto ttl = find(key) || m_left.contains(key) ? photoTtlMs : noPhotoTtlMs;
    const auto checked = m_checked.find(key);
    if (checked == m_checked.end() || m_clock.elapsed() - *checked > ttl)
        startFetch(pseudo);
}

QImage AvatarStore::image(const QString &pseudo, int shorterSide)
{
    const auto photo = find(keyOf(pseudo));
    ask(pseudo);
    return photo ? decode(photo->bytes, shorterSide) : QImage();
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
    const auto round = m_round;
    // A 304 answers for a photo that may have left the cache meanwhile.
    bool askWhole = false;
    // A refusal of the token is no answer about the photo.
    bool answered = true;
    // No network, or the server failed: no answer at all.
    bool failedNow = false;
    // The reply's status: 0 when the server could not be reached, -1 when
    // nothing was asked.
    int status = -1;

    if (const auto token = m_token.current()) {
        QNetworkRequest request(m_api.url(u"avatar/"_s + Api::segment(pseudo)));
        request.setTransferTimeout(timeoutMs);
        request.setRawHeader("Authorization", "Bearer " + token->toUtf8());
        const auto cached = find(key);
        const bool revalidating = cached && !cached->tag.isEmpty();
        if (revalidating)
            request.setRawHeader("If-None-Match", cached->tag);
        const ReplyGuard guard(m_network.get(request));
        co_await qCoro(guard.reply.data()).waitForFinished();
        if (!self || !guard.reply || m_epoch != epoch)
            co_return;
        auto *reply = guard.reply.data();

        status = statusOf(*reply);
        failedNow = status == 0 || status >= 500;
        answered = !failedNow && status != 401 && status != 403;
        if (status != 0 && m_generation.value(key) == generation) {
            if (status == 404) {
                if (take(key))
                    changed({key});
            } else if (status == 200) {
                const auto bytes = reply->readAll();
                if (!decode(bytes, probeSide).isNull()) {
                    keep(key, Photo{bytes, revalidationTag(reply->rawHeader("ETag"))});
                    changed({key});
                }
            } else if (status == 304) {
                askWhole = revalidating && !has(key);
            }
        }
    }

    m_loading.remove(key);
    if (status == 0)
        m_offline = true;
    else if (status > 0 && std::exchange(m_offline, false))
        askFailedNow();
    if (failedNow) {
        failed(key);
    } else {
        forgetFailure(key);
        if (answered) {
            m_checked.insert(key, m_clock.elapsed());
            m_checkedRound.insert(key, round);
            checkAgainWhenDue(key);
        }
    }
    const bool stale = m_stale.remove(key);
    if ((stale || askWhole) && m_token.current())
        startFetch(pseudo);
}

void AvatarStore::failed(const QString &key)
{
    auto &failure = m_failures[key];
    failure.wait.cancel();
    const auto wait = qMin(retryFirstMs << qMin(failure.count, 5), retryMaxMs);
    ++failure.count;
    failure.wait = m_clock.after(wait, [this, key] { askShown(key); }, this);
}

void AvatarStore::askFailedNow()
{
    QStringList waiting;
    for (auto failure = m_failures.begin(); failure != m_failures.end(); ++failure) {
        if (failure->wait.isActive() && !failure->askedEarly && m_held.contains(failure.key())) {
            failure->wait.cancel();
            failure->askedEarly = true;
            waiting.append(failure.key());
        }
    }
    for (const auto &key : std::as_const(waiting))
        askShown(key);
}

void AvatarStore::checkAgainWhenDue(const QString &key)
{
    m_rechecks.take(key).cancel();
    const auto checked = m_checked.constFind(key);
    if (checked == m_checked.cend() || !m_held.contains(key) || m_loading.contains(key)
        || m_failures.contains(key) || has(key) || m_left.contains(key))
        return;
    // ask() finds a check due once more than its time to live has passed.
    const auto due = *checked + noPhotoTtlMs + 1 - m_clock.elapsed();
    m_rechecks.insert(key, m_clock.after(due, [this, key] {
        m_rechecks.remove(key);
        askShown(key);
    }, this));
}

void AvatarStore::forgetFailure(const QString &key)
{
    m_failures.take(key).wait.cancel();
}

void AvatarStore::askShown(const QString &key)
{
    if (const auto held = m_held.constFind(key); held != m_held.cend())
        ask(held->pseudo);
}

void AvatarStore::invalidate(const QString &pseudo)
{
    const auto key = keyOf(pseudo);
    m_checked.remove(key);
    if (auto photo = find(key); photo && !photo->tag.isEmpty())
        keep(key, Photo{photo->bytes, {}});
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
    if (const auto moved = take(oldKey))
        keep(newKey, *moved);
    m_checked.remove(oldKey);
    m_checked.remove(newKey);
    m_checkedRound.remove(oldKey);
    m_checkedRound.remove(newKey);
    forgetFailure(oldKey);
    forgetFailure(newKey);
    changed({oldKey, newKey});
}

void AvatarStore::reset()
{
    ++m_epoch;
    m_photos.clear();
    {
        const QMutexLocker lock(&m_heldLock);
        for (auto &held : m_held)
            held.photo.reset();
    }
    m_left.clear();
    m_checked.clear();
    m_checkedRound.clear();
    for (auto &failure : m_failures)
        failure.wait.cancel();
    m_failures.clear();
    m_offline = false;
    for (auto &recheck : m_rechecks)
        recheck.cancel();
    m_rechecks.clear();
    m_loading.clear();
    m_stale.clear();
    m_clearedAt = ++m_revision;
    emit revisionChanged();
    emit photosCleared();
}

void AvatarStore::resume()
{
    QStringList shown;
    for (const auto &held : std::as_const(m_held))
        shown.append(held.pseudo);
    for (const auto &pseudo : std::as_const(shown))
        ask(pseudo);
}

void AvatarStore::checkAgain()
{
    ++m_round;
    if (!m_token.current())
        return;
    QStringList shown;
    for (auto held = m_held.cbegin(); held != m_held.cend(); ++held) {
        // A download on its way may have been answered before the change.
        if (m_loading.contains(held.key()))
            m_stale.insert(held.key());
        else
            shown.append(held->pseudo);
    }
    for (const auto &pseudo : std::as_const(shown)) {
        m_checked.remove(keyOf(pseudo));
        ask(pseudo);
    }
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
    keep(key, Photo{jpeg, {}});
    m_checked.insert(key, m_clock.elapsed());
    m_checkedRound.insert(key, m_round);
    forgetFailure(key);
    changed({key});
}

QCoro::Task<> AvatarStore::remove(QString pseudo)
{
    if (!co_await sendOwnPhoto(std::nullopt))
        co_return;
    const auto key = keyOf(pseudo);
    ++m_generation[key];
    take(key);
    changed({key});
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

#pragma once

#include "core/SizedCache.h"

#include <QHash>
#include <QImage>
#include <QNetworkAccessManager>
#include <QObject>
#include <QSet>

#include <qcoro/qcorotask.h>

#include <optional>

namespace velmorra {

class Api;
class Clock;
class SessionToken;

// Players' avatar photos by pseudo, kept in memory: downloaded when first
// shown, revalidated with entity tags once due (90 s with a photo, 300 s
// without), dropped on 404, and the signed-in user's own photo uploaded or
// removed. Keys are the pseudo in lower case; requests carry it as given.
// The photos kept are bounded in bytes, the least recently shown leaving
// first; one that left is downloaded again when next shown.
class AvatarStore : public QObject {
    Q_OBJECT
    Q_PROPERTY(int revision READ revision NOTIFY revisionChanged)

public:
    static constexpr qint64 photoTtlMs = 90000;
    static constexpr qint64 noPhotoTtlMs = 300000;
    static constexpr int side = 480;
    static constexpr int jpegQuality = 82;
    static constexpr int timeoutMs = 12000;
    // About 36 photos of 480 x 480: far more discs than one screen shows.
    static constexpr qint64 cacheBytes = 32 * 1024 * 1024;

    AvatarStore(Api &api, SessionToken &token, Clock &clock, QObject *parent = nullptr);

    // The cached photo (null when none); starts a download when one is due.
    QImage image(const QString &pseudo);
    // Whether a photo is cached, without asking the server anything.
    Q_INVOKABLE bool hasImage(const QString &pseudo) const;

    void invalidate(const QString &pseudo);
    void rename(const QString &from, const QString &to);
    // Empties the cache at sign-out; downloads still in flight are void.
    void reset();

    // Throws ApiError: unexpected without a session, an image without area,
    // or any reply but 200; offline when the server cannot be reached.
    QCoro::Task<> upload(QImage photo, QString pseudo);
    QCoro::Task<> remove(QString pseudo);

    // The square JPEG source: aspect-filled, centred, opaque.
    static QImage render(const QImage &photo);

    int revision() const { return m_revision; }

signals:
    void revisionChanged();

private:
    QCoro::Task<> fetch(QString pseudo);
    // PUT (with the JPEG) or DELETE of the user's own photo; false when the
    // store or its session is gone by the time the reply lands.
    QCoro::Task<bool> sendOwnPhoto(std::optional<QByteArray> jpeg);
    void startFetch(const QString &pseudo);
    void bump();
    void keep(const QString &key, const QImage &image);
    static QString keyOf(const QString &pseudo) { return pseudo.toLower(); }

    Api &m_api;
    SessionToken &m_token;
    Clock &m_clock;
    QNetworkAccessManager m_network;
    int m_revision = 0;
    SizedCache<QImage> m_images{cacheBytes};
    QHash<QString, QByteArray> m_etags;   // the If-None-Match value to send back
    QHash<QString, qint64> m_checked;     // Clock::elapsed() of the last answer
    QSet<QString> m_loading;
    QHash<QString, int> m_generation;     // raised by uploads and removals
    QSet<QString> m_stale;
    // Raised by reset(): a download started before it lands in a new session.
    quint64 m_epoch = 0;
};

} // namespace velmorra

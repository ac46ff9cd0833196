#pragma once

#include "core/Clock.h"
#include "core/SizedCache.h"

#include <QHash>
#include <QImage>
#include <QMutex>
#include <QStringList>
#include <QNetworkAccessManager>
#include <QObject>
#include <QSet>

#include <qcoro/qcorotask.h>

#include <optional>

namespace velmorra {

class Api;
class SessionToken;

// Players' avatar photos by pseudo, kept in memory: downloaded when first
// shown, revalidated with entity tags once due (90 s with a photo, 300 s
// without), dropped on 404, and the signed-in user's own photo uploaded or
// removed. Keys are the pseudo in lower case; requests carry it as given.
// A photo is kept as the server sent it, with its tag. The photos that discs
// on screen draw are held for as long as those discs live; the others stay
// within a byte budget, the least recently shown leaving first. A photo that
// left is still a photo: it is due again as one, and a disc that comes to
// show it asks for it at once. A refusal of the session says nothing about
// the photo and is not a check. Nor is a download that found no network or a
// server error: it is asked again after a wait that grows. When a download
// is answered after one found no network, the network is back: what waits
// after a failure and discs show is asked then, once in its failures in a
// row. While a disc shows a person without a photo, that person is asked
// again each time the five minutes are over; a photo kept is checked again
// only when a realtime frame says it changed, or once after that link was
// down, never because a disc comes to show it, so that a screen at rest, or
// one that makes its discs again (a carousel turning), asks nothing of the
// photos it shows. Photos are JPEG: no other kind of body is decoded as one.
class AvatarStore : public QObject {
    Q_OBJECT
    Q_PROPERTY(int revision READ revision NOTIFY revisionChanged)

public:
    static constexpr qint64 photoTtlMs = 90000;
    static constexpr qint64 noPhotoTtlMs = 300000;
    static constexpr int side = 480;
    static constexpr int jpegQuality = 82;
    static constexpr int timeoutMs = 12000;
    // Photos of 480 x 480 as JPEG take 20 to 200 KiB: from about 160 photos
    // full of fine detail to many hundreds of ordinary ones.
    static constexpr qint64 cacheBytes = 32 * 1024 * 1024;
    // The wait after a failed download: doubled at each failure in a row, up
    // to a minute.
    static constexpr qint64 retryFirstMs = 2000;
    static constexpr qint64 retryMaxMs = 60000;

    AvatarStore(Api &api, SessionToken &token, Clock &clock, qint64 budgetBytes = cacheBytes,
                QObject *parent = nullptr);

    // What showing a pseudo's photo does: starts a download when one is due.
    void ask(const QString &pseudo);
    // The cached photo (null when none), decoded with its shorter side
    // brought down to `shorterSide` pixels when given; asks for it as above.
    QImage image(const QString &pseudo, int shorterSide = 0);
    // Whether a photo is cached, without asking the server anything.
    bool hasImage(const QString &pseudo) const;
    // Whether a request for the photo is still under way: its answer sets
    // when the next check is due.
    bool asking(const QString &pseudo) const { return m_loading.contains(keyOf(pseudo)); }

    // A disc starts or stops showing a pseudo. While one does, that photo
    // stays whatever the budget. A disc asks for a photo that is not kept as
    // ask() does; the first, at once when its photo left the budget.
    void hold(const QString &pseudo);
    void release(const QString &pseudo);
    // The photo that discs hold for a pseudo, decoded as image() does; null
    // when none. Safe from any thread, so that discs can be made on the
    // image loader's.
    QImage heldImage(const QString &pseudo, int shorterSide) const;
    // The revision at which this pseudo's photo last changed (0: never), so
    // that what shows it redraws when that photo changes and not on others.
    int revisionOf(const QString &pseudo) const;

    void invalidate(const QString &pseudo);
    void rename(const QString &from, const QString &to);
    // Empties the cache once the session's token is given up; answers still
    // on their way belong to that session and are dropped.
    void reset();
    // A new session holds a token: what the discs on screen show is asked.
    void resume();
    // The realtime link is back after it was down: the changes of photos it
    // tells were missed meanwhile. What discs show is checked now, once each
    // (a kept photo with its tag: unchanged, nothing more comes); what was
    // checked before and no disc shows is checked when one first shows it.
    void checkAgain();

    // Throws ApiError: unexpected without a session, an image without area,
    // or any reply but 200; offline when the server cannot be reached.
    QCoro::Task<> upload(QImage photo, QString pseudo);
    QCoro::Task<> remove(QString pseudo);

    // The square JPEG source: aspect-filled, centred, opaque.
    static QImage render(const QImage &photo);

    int revision() const { return m_revision; }

signals:
    void revisionChanged();
    // The photo of `key`, a lower-cased pseudo, was stored, replaced or dropped.
    void photoChanged(const QString &key);
    // Every photo was dropped (sign-out).
    void photosCleared();

private:
    QCoro::Task<> fetch(QString pseudo);
    // PUT (with the JPEG) or DELETE of the user's own photo; false when the
    // store or its session is gone by the time the reply lands.
    QCoro::Task<bool> sendOwnPhoto(std::optional<QByteArray> jpeg);
    void startFetch(const QString &pseudo);
    // A download found no network or a server error: the next waits.
    void failed(const QString &key);
    // The network is back: what waits after a failure and discs show is
    // asked now, unless it was so once already since it began to fail.
    void askFailedNow();
    // While discs show `key` without a photo, it is asked again once its
    // last check is due.
    void checkAgainWhenDue(const QString &key);
    void forgetFailure(const QString &key);
    // What a disc shows of `key` is asked, as ask() does.
    void askShown(const QString &key);
    void changed(const QStringList &keys);
    // A photo as the server sent it, with what identifies its version.
    struct Photo {
        QByteArray bytes;
        QByteArray tag; // the If-None-Match value to send back; empty: none
    };
    // Replaces what the key had, among the held photos when discs show it,
    // in the budget otherwise; a photo bigger than the whole budget is not
    // kept, nor is its tag.
    void keep(const QString &key, const Photo &photo);
    // Into the budget; what leaves it is remembered as a photo.
    void keepInBudget(const QString &key, const Photo &photo);
    // The key's photo, held or in the budget (where it becomes the most
    // recently used).
    std::optional<Photo> find(const QString &key);
    std::optional<Photo> take(const QString &key);
    bool has(const QString &key) const;
    static QString keyOf(const QString &pseudo) { return pseudo.toLower(); }

    Api &m_api;
    SessionToken &m_token;
    Clock &m_clock;
    const qint64 m_budgetBytes;
    QNetworkAccessManager m_network;
    int m_revision = 0;
    QHash<QString, int> m_changedAt;      // the revision of each key's last change
    int m_clearedAt = 0;                  // the revision of the last reset
    SizedCache<Photo> m_photos;           // those no disc shows
    QSet<QString> m_left;                 // photos that left the budget
    // What the discs on screen show. Written on the GUI thread under the
    // lock, read under it from the image loader's thread.
    struct Held {
        int discs = 0;
        QString pseudo; // as the first disc gave it
        std::optional<Photo> photo;
    };
    QHash<QString, Held> m_held;
    mutable QMutex m_heldLock;
    QHash<QString, qint64> m_checked;     // Clock::elapsed() of the last answer
    // Raised by checkAgain(); each key's last answer is counted in the
    // round its request was asked in, so that a photo checked before the
    // link came back is checked once more when a disc first shows it.
    quint64 m_round = 0;
    QHash<QString, quint64> m_checkedRound;
    // Keys whose last download failed: failures in a row, and the wait
    // before the next (asked for at its end while a disc shows the key).
    struct Failure {
        int count = 0;
        TimerHandle wait;
        bool askedEarly = false; // when the network came back
    };
    QHash<QString, Failure> m_failures;
    // A download found no network, and none was answered since.
    bool m_offline = false;
    QHash<QString, TimerHandle> m_rechecks; // see checkAgainWhenDue()
    QSet<QString> m_loading;
    QHash<QString, int> m_generation;     // raised by uploads and removals
    QSet<QString> m_stale;
    // Raised by reset(): a download started before it lands in a new session.
    quint64 m_epoch = 0;
};

} // namespace velmorra

#include "media/MediaIntroPlayer.h"

#include "core/Clock.h"
#include "core/FreedMemory.h"
#include "media/VideoFrameImage.h"
#include "shell/VideoFrameView.h"

#include <QAudioOutput>
#include <QCoreApplication>
#include <QFile>
#include <QMediaMetaData>
#include <QMediaPlayer>
#include <QPointer>
#include <QSize>
#include <QTemporaryFile>
#include <QTimer>
#include <QVideoFrame>
#include <QVideoSink>

#include <cmath>

namespace velmorra {

namespace {

bool exists(const QUrl &url)
{
    if (url.scheme() == QLatin1String("qrc"))
        return QFile::exists(QLatin1Char(':') + url.path());
    return url.isLocalFile() && QFile::exists(url.toLocalFile());
}

// Qt 6.4's GStreamer player, destroyed while its decoder still has pads,
// handles the decoder's pad removals from its own destructor, on members that
// are already gone, and crashes (seen on a slow machine, the player destroyed
// soon after it started). Unloading the media first takes the decoder out
// while the player is whole.
void unload(QMediaPlayer *player)
{
    player->stop();
    player->setSource(QUrl());
}

void discard(QMediaPlayer *player)
{
    if (!player)
        return;
    unload(player);
    delete player;
}

} // namespace

MediaIntroPlayer::MediaIntroPlayer(Clock &clock, QUrl source, QObject *parent)
    : QObject(parent), m_clock(clock), m_source(std::move(source))
{
}

MediaIntroPlayer::~MediaIntroPlayer()
{
    discard(m_player);
}

void MediaIntroPlayer::attach(QObject *sharpView, QObject *backdropView)
{
    QPointer<VideoFrameView> sharp = qobject_cast<VideoFrameView *>(sharpView);
    QPointer<VideoFrameView> backdrop = qobject_cast<VideoFrameView *>(backdropView);
    QVideoSink *sink = nullptr;
    if (sharp) {
        sink = new QVideoSink(sharp);
        connect(sink, &QVideoSink::videoFrameChanged, sink, [sharp, backdrop](const QVideoFrame &frame) {
            const QImage image = videoFrameImage(frame);
            for (VideoFrameView *view : {sharp.data(), backdrop.data()}) {
                if (view)
                    view->showImage(image);
            }
        });
    }
    attachSink(sink);
}

void MediaIntroPlayer::attachSink(QVideoSink *sink)
{
    m_sink = sink;
    if (m_player)
        m_player->setVideoSink(sink);
}

// Qt 6.4's GStreamer player streams a resource through a QIODevice, and the
// seek to the start point in that stream now and then ends the media at once,
// without a frame: the player reads a copy on disk instead.
QUrl MediaIntroPlayer::playableSource()
{
    if (m_source.scheme() != QLatin1String("qrc"))
        return m_source;
    if (!m_copy) {
        m_copy = QTemporaryFile::createNativeFile(QLatin1Char(':') + m_source.path());
        if (!m_copy)
            return m_source;
        m_copy->setParent(this);
    }
    return QUrl::fromLocalFile(m_copy->fileName());
}

QCoro::Task<std::optional<double>> MediaIntroPlayer::start()
{
    if (!exists(m_source))
        co_return std::nullopt;
    discard(m_player);
    m_player = new QMediaPlayer(this);
    m_player->setVideoSink(m_sink.data());
    // Gone when stop() (or a new start()) comes first.
    QPointer<QMediaPlayer> player(m_player);
    // No audio output: the video plays muted.
    player->setSource(playableSource());
    for (int waited = 0; waited < readyTimeoutMs; waited += readyPollMs) {
        const auto status = player->mediaStatus();
        if (status != QMediaPlayer::LoadingMedia && status != QMediaPlayer::NoMedia)
            break;
        co_await m_clock.sleep(readyPollMs);
        if (!player)
            co_return std::nullopt;
    }
    const auto status = player->mediaStatus();
    if (status != QMediaPlayer::LoadedMedia && status != QMediaPlayer::BufferedMedia)
        co_return std::nullopt;
    const qint64 duration = player->duration();
    const double playTime = duration > 0 ? (duration - startMs) / 1000.0 : unknownDuration;
    player->setPosition(startMs);
    const auto size = player->metaData().value(QMediaMetaData::Resolution).toSize();
    if (size.width() > 0)
        m_aspect = std::abs(double(size.height()) / size.width());
    player->play();
    co_return playTime;
}

void MediaIntroPlayer::stop()
{
    if (!m_player)
        return;
    unload(m_player);
    // The video sink is the view's: the pipeline that feeds it goes after
    // the view. The app then runs on without video: what the decoder's
    // threads freed goes back to the system.
    QPointer<QMediaPlayer> player(m_player);
    const auto release = [player] {
        if (player)
            player->deleteLater();
        QMetaObject::invokeMethod(qApp, &releaseFreedMemory, Qt::QueuedConnection);
    };
    if (m_sink)
        connect(m_sink, &QObject::destroyed, this, release);
    else
        release();
    m_player = nullptr;
}

MediaSoundPlayer::MediaSoundPlayer(QUrl source, QObject *parent) : QObject(parent), m_source(std::move(source)) {}

MediaSoundPlayer::~MediaSoundPlayer()
{
    discard(m_player);
}

void MediaSoundPlayer::play(double fromSeconds)
{
    if (!exists(m_source)) {
        emit finished();
        return;
    }
    discard(m_player);
    m_player = new QMediaPlayer(this);
    m_player->setAudioOutput(new QAudioOutput(m_player));
    m_player->setSource(m_source);
    const qint64 offset = std::llround(fromSeconds * 1000);
    QPointer<QMediaPlayer> player(m_player);
    connect(m_player, &QMediaPlayer::mediaStatusChanged, this, [this, player, offset](QMediaPlayer::MediaStatus s) {
        if (!player)
            return;
        if (s == QMediaPlayer::LoadedMedia) {
            player->setPosition(offset);
            player->play();
        } else if (s == QMediaPlayer::EndOfMedia || s == QMediaPlayer::InvalidMedia) {
            // The sound plays once: its pipeline is not kept.
            if (m_player == player)
                m_player = nullptr;
            // Not from within the player's own signal.
            QTimer::singleShot(0, player, [player] {
                unload(player);
                player->deleteLater();
            });
            emit finished();
        }
    });
}

} // namespace velmorra

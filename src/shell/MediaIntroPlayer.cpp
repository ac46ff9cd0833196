/*
 * Plays a video and a sound inside the app with QMediaPlayer. The video goes to one output, whose
 * sink hands its frames on to a second sink, so one decode feeds both views. Starting the video is
 * a coroutine that polls the player until the media has loaded, reads its length and size, and
 * only then plays. The sound player builds a new player for each call and starts it from a status
 * signal instead of polling.
 */
#include "shell/MediaIntroPlayer.h"

#include "core/Clock.h"

#include <QAudioOutput>
#include <QFile>
#include <QMediaMetaData>
#include <QMediaPlayer>
#include <QPointer>
#include <QSize>
#include <QVideoFrame>
#include <QVideoSink>

#include <cmath>

namespace velmorra {

namespace {

bool exists(const QUrl &url)
{
    // The URL qrc:/a/b.mp4 has the path /a/b.mp4, which QFile finds as :/a/b.mp4. Schemes other
    // than qrc and file count as missing.
    if (url.scheme() == QLatin1String("qrc"))
        return QFile::exists(QLatin1Char(':') + url.path());
    return url.isLocalFile() && QFile::exists(url.toLocalFile());
}

} // namespace

MediaIntroPlayer::MediaIntroPlayer(Clock &clock, QUrl source, QObject *parent)
    : QObject(parent), m_clock(clock), m_source(std::move(source)), m_player(new QMediaPlayer(this))
{
}

void MediaIntroPlayer::attach(QObject *sharpOutput, QObject *backdropOutput)
{
    m_player->setVideoOutput(sharpOutput);
    m_backdrop = backdropOutput ? backdropOutput->property("videoSink").value<QVideoSink *>() : nullptr;
    if (auto *sink = m_player->videoSink(); sink && m_backdrop) {
        // The second sink may be destroyed before this player, so the handler holds a guarded
        // pointer and drops frames once it is gone.
        QPointer<QVideoSink> backdrop(m_backdrop);
        connect(sink, &QVideoSink::videoFrameChanged, this, [backdrop](const QVideoFrame &frame) {
            if (backdrop)
                backdrop->setVideoFrame(frame);
        });
    }
}

QCoro::Task<std::optional<double>> MediaIntroPlayer::start()
{
    QPointer<MediaIntroPlayer> self(this);
    if (!exists(m_source))
        co_return std::nullopt;
    // No audio output: the video plays muted.
    m_player->setSource(m_source);
    // Loading is asynchronous, and NoMedia counts as still waiting. An invalid file leaves the
    // loop early; it and a timeout are both turned away by the status check after the loop.
    for (int waited = 0; waited < readyTimeoutMs; waited += readyPollMs) {
        const auto status = m_player->mediaStatus();
        if (status != QMediaPlayer::LoadingMedia && status != QMediaPlayer::NoMedia)
            break;
        co_await m_clock.sleep(readyPollMs);
        // The player may be deleted during the sleep, so no member may be touched before this
        // check.
        if (!self)
            co_return std::nullopt;
    }
    const auto status = m_player->mediaStatus();
    if (status != QMediaPlayer::LoadedMedia && status != QMediaPlayer::BufferedMedia)
        co_return std::nullopt;
    const qint64 duration = m_player->duration();
    // The part before startMs is not played and so not counted: if startMs were 500, a clip of
    // 4500 ms would give 4.0 s.
    const double playTime = duration > 0 ? (duration - startMs) / 1000.0 : unknownDuration;
    m_player->setPosition(startMs);
    const auto size = m_player->metaData().value(QMediaMetaData::Resolution).toSize();
    // A missing resolution converts to an invalid size with width -1, and m_aspect then keeps its
    // value.
    if (size.width() > 0)
        m_aspect = std::abs(double(size.height()) / size.width());
    m_player->play();
    co_return playTime;
}

MediaSoundPlayer::MediaSoundPlayer(QUrl source, QObject *parent) : QObject(parent), m_source(std::move(source)) {}

void MediaSoundPlayer::play(double fromSeconds)
{
    if (!exists(m_source))
        return;
    // Cuts off a sound still playing; its audio output and status handler go with it.
    delete m_player;
    m_player = new QMediaPlayer(this);
    m_player->setAudioOutput(new QAudioOutput(m_player));
    m_player->setSource(m_source);
    const qint64 offset = std::llround(fromSeconds * 1000);
    QPointer<QMediaPlayer> player(m_player);
    connect(m_player, &QMediaPlayer::mediaStatusChanged, m_player, [player, offset](QMediaPlayer::MediaStatus s) {
        // The seek waits until the media is loaded, so that playing begins at the offset and not
        // at 0.
        if (player && s == QMediaPlayer::LoadedMedia) {
            player->setPosition(offset);
            player->play();
        }
    });
}

} // namespace velmorra

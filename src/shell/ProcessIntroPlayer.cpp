/*
 * Plays the intro video and the brand sound in processes of their own, one for each playback. For
 * the video, start() launches the process and polls m_stream, while read() feeds that stream from
 * standard output and shows its frames in the two views. They share m_process and m_stream, which
 * stop() clears together. The sound sends nothing back that is read here, so its process is just
 * started, and let go when it ends or another play begins.
 */
#include "shell/ProcessIntroPlayer.h"

#include "core/Clock.h"
#include "shell/MediaProcess.h"
#include "shell/VideoFrameView.h"

#include <QPointer>
#include <QProcess>

namespace velmorra {

ProcessIntroPlayer::ProcessIntroPlayer(Clock &clock, QString program, QUrl source, QObject *parent)
    : QObject(parent), m_clock(clock), m_program(std::move(program)), m_source(std::move(source))
{
}

ProcessIntroPlayer::~ProcessIntroPlayer()
{
    stop();
}

void ProcessIntroPlayer::attach(QObject *sharpView, QObject *backdropView)
{
    // An item of another type casts to null and simply gets no frames.
    m_sharp = qobject_cast<VideoFrameView *>(sharpView);
    m_backdrop = qobject_cast<VideoFrameView *>(backdropView);
}

QCoro::Task<std::optional<double>> ProcessIntroPlayer::start()
{
    stop();
    m_stream = {};
    m_process = new QProcess(this);
    m_process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    connect(m_process, &QProcess::readyReadStandardOutput, this, &ProcessIntroPlayer::read);
    m_process->start(m_program, {QStringLiteral("intro"), m_source.toString()});
    // Gone when stop() (or a new start()) comes first.
    QPointer<QProcess> process(m_process);
    for (int waited = 0; waited < answerTimeoutMs; waited += pollMs) {
        // read() moves the state on while this coroutine sleeps; a process that ends without an
        // answer cuts the wait short.
        if (m_stream.state() != IntroStream::State::Waiting || process->state() == QProcess::NotRunning)
            break;
        co_await m_clock.sleep(pollMs);
        if (!process)
            co_return std::nullopt;
    }
    if (m_stream.state() != IntroStream::State::Ready) {
        // After a timeout the process may still be running, and must not send frames once the
        // caller has been told there is no intro.
        stop();
        co_return std::nullopt;
    }
    m_aspect = m_stream.aspect();
    co_return m_stream.playSeconds();
}

void ProcessIntroPlayer::read()
{
    m_stream.feed(m_process->readAllStandardOutput());
    // stop() empties m_process and m_stream, so nothing after it may use them.
    if (m_stream.state() == IntroStream::State::Broken) {
        stop();
        return;
    }
    const auto frame = m_stream.takeFrame();
    // A chunk of output need not complete a frame; the views then keep the picture they have.
    if (!frame)
        return;
    for (VideoFrameView *view : {m_sharp.data(), m_backdrop.data()}) {
        if (view)
            view->showImage(*frame);
    }
}

void ProcessIntroPlayer::stop()
{
    // The member is emptied first, so a second call passes null and ends nothing twice.
    endMediaProcess(std::exchange(m_process, nullptr));
    // The player lives as long as the app; what it last read (up to a frame
    // of pixels) goes with the intro.
    m_stream = {};
}

ProcessSoundPlayer::ProcessSoundPlayer(QString program, QUrl source, QObject *parent)
    : QObject(parent), m_program(std::move(program)), m_source(std::move(source))
{
}

ProcessSoundPlayer::~ProcessSoundPlayer()
{
    endMediaProcess(std::exchange(m_process, nullptr));
}

void ProcessSoundPlayer::play(double fromSeconds)
{
    // A sound still running is cut off. Its handlers are disconnected on the way, so its end
    // cannot clear the m_process set next.
    endMediaProcess(std::exchange(m_process, nullptr));
    m_process = new QProcess(this);
    m_process->setProcessChannelMode(QProcess::ForwardedChannels);
    // The sound plays once: its process goes when it ends.
    connect(m_process, &QProcess::finished, this, [this] { endMediaProcess(std::exchange(m_process, nullptr)); });
    m_process->start(m_program, {QStringLiteral("sound"), m_source.toString(), QString::number(fromSeconds)});
}

} // namespace velmorra

// velmorra-media: plays the app's intro video or brand sound in a process of
// its own (shell/ProcessIntroPlayer), so that the media framework and its
// codecs never load into the app.
//
//   velmorra-media intro <url>          writes what shell/IntroStream reads
//   velmorra-media sound <url> <from>   plays the sound from <from> seconds
//   velmorra-media cameras              writes "cameras <count>" and ends
//
// It ends at the end of the sound, once its parent closes its input, or after
// a minute at most.
#include "core/Clock.h"
#include "media/MediaIntroPlayer.h"
#include "media/NewestFrameWriter.h"
#include "media/VideoFrameImage.h"

#include <QCameraDevice>
#include <QGuiApplication>
#include <QMediaDevices>
#include <QSocketNotifier>
#include <QTimer>
#include <QUrl>
#include <QVideoSink>

#include <cstdio>

#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr int longestRunMs = 60'000;

// Frames go out only after the answer: any the player shows while it loads
// are left out.
bool answered = false;

QCoro::Task<> playIntro(velmorra::MediaIntroPlayer &player, velmorra::NewestFrameWriter &out)
{
    const auto playTime = co_await player.start();
    if (!playTime) {
        out.writeLine("none\n");
        qApp->exit(0);
        co_return;
    }
    out.writeLine(QByteArrayLiteral("ready ") + QByteArray::number(*playTime) + ' '
                  + QByteArray::number(player.aspect()) + '\n');
    answered = true;
}

// The app reads what the pipe holds at each turn of its event loop, which
// draws the splash in between: a pipe of 64 KiB gave it a frame in some thirty
// turns, one of 1 MiB (what Linux grants an unprivileged process by default)
// gives it one in two.
void enlargePipe(int fd)
{
    ::fcntl(fd, F_SETPIPE_SZ, 1 << 20);
}

} // namespace

int main(int argc, char *argv[])
{
    // It shows nothing and needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    const bool intro = args.size() == 3 && args[1] == QLatin1String("intro");
    const bool sound = args.size() == 4 && args[1] == QLatin1String("sound");
    if (args.size() == 2 && args[1] == QLatin1String("cameras")) {
        std::printf("cameras %lld\n", static_cast<long long>(QMediaDevices::videoInputs().size()));
        return 0;
    }
    if (!intro && !sound) {
        qWarning("usage: velmorra-media intro <url> | sound <url> <from seconds> | cameras");
        return 2;
    }

    QSocketNotifier parentGone(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&parentGone, &QSocketNotifier::activated, &app, [] {
        char byte;
        if (::read(STDIN_FILENO, &byte, 1) <= 0)
            qApp->exit(0);
    });
    QTimer::singleShot(longestRunMs, &app, [] { qApp->exit(0); });

    const QUrl source(args[2]);
    if (sound) {
        velmorra::MediaSoundPlayer player(source);
        QObject::connect(&player, &velmorra::MediaSoundPlayer::finished, &app, [] { qApp->exit(0); },
                         Qt::QueuedConnection);
        player.play(args[3].toDouble());
        return app.exec();
    }

    // The app reads when it can: a frame it takes late is dropped, and the
    // player never waits for it.
    enlargePipe(STDOUT_FILENO);
    velmorra::NewestFrameWriter out(STDOUT_FILENO);
    velmorra::EventLoopClock clock;
    velmorra::MediaIntroPlayer player(clock, source);
    QVideoSink sink;
    QObject::connect(&sink, &QVideoSink::videoFrameChanged, &app,
                     [&out](const QVideoFrame &frame) {
                         if (answered)
                             out.writeFrame(velmorra::videoFrameImage(frame));
                     });
    player.attachSink(&sink);
    playIntro(player, out);
    return app.exec();
}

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
#include "media/VideoFrameImage.h"

#include <QCameraDevice>
#include <QFile>
#include <QGuiApplication>
#include <QMediaDevices>
#include <QSocketNotifier>
#include <QTimer>
#include <QUrl>
#include <QVideoFrame>
#include <QVideoSink>

#include <cstdio>

#include <unistd.h>

namespace {

constexpr int longestRunMs = 60'000;

void writeAll(QFile &out, const QByteArray &bytes)
{
    out.write(bytes);
    out.flush();
}

void writeFrame(QFile &out, const QVideoFrame &videoFrame)
{
    const QImage frame = velmorra::videoFrameImage(videoFrame).convertToFormat(QImage::Format_RGB32);
    if (frame.isNull())
        return;
    QByteArray bytes = QByteArrayLiteral("frame ") + QByteArray::number(frame.width()) + ' '
        + QByteArray::number(frame.height()) + '\n';
    const qsizetype rowBytes = qsizetype(frame.width()) * 4;
    bytes.reserve(bytes.size() + rowBytes * frame.height());
    for (int y = 0; y < frame.height(); ++y)
        bytes.append(reinterpret_cast<const char *>(frame.constScanLine(y)), rowBytes);
    writeAll(out, bytes);
}

// Frames go out only after the answer: any the player shows while it loads
// are left out.
bool answered = false;

QCoro::Task<> playIntro(velmorra::MediaIntroPlayer &player, QFile &out)
{
    const auto playTime = co_await player.start();
    if (!playTime) {
        writeAll(out, "none\n");
        qApp->exit(0);
        co_return;
    }
    writeAll(out, QByteArrayLiteral("ready ") + QByteArray::number(*playTime) + ' '
                      + QByteArray::number(player.aspect()) + '\n');
    answered = true;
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

    QFile out;
    if (!out.open(stdout, QIODevice::WriteOnly))
        return 1;
    velmorra::EventLoopClock clock;
    velmorra::MediaIntroPlayer player(clock, source);
    QVideoSink sink;
    QObject::connect(&sink, &QVideoSink::videoFrameChanged, &app,
                     [&out](const QVideoFrame &frame) {
                         if (answered)
                             writeFrame(out, frame);
                     });
    player.attachSink(&sink);
    playIntro(player, out);
    return app.exec();
}

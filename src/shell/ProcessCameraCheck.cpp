/*
 * Runs the media program with the argument "cameras" and turns its output into a yes or no. The
 * process ending, its failure to start and the timeout all lead to one closure. Whichever comes
 * first cancels the timer and disconnects the process, so the answer is given once.
 */
#include "shell/ProcessCameraCheck.h"

#include "core/Clock.h"
#include "shell/MediaProcess.h"

#include <QPointer>
#include <QProcess>

#include <memory>

namespace velmorra {

void askForCameras(Clock &clock, const QString &program, QObject *receiver, std::function<void(bool)> answer)
{
    auto *process = new QProcess(receiver);
    process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // Shared because the closure is copied into its handlers before the timer exists.
    auto timeout = std::make_shared<TimerHandle>();
    // A process being deleted with its receiver still tells that it ended.
    auto finish = [process, timeout, receiver = QPointer<QObject>(receiver),
                   answer = std::move(answer)](bool hasCameras) {
        if (!receiver)
            return;
        timeout->cancel();
        endMediaProcess(process);
        answer(hasCameras);
    };
    QObject::connect(process, &QProcess::finished, process, [process, finish] {
        const QByteArray line = process->readAllStandardOutput();
        const QList<QByteArray> words = line.trimmed().split(' ');
        bool counted = false;
        // Only a whole line counts: "cameras 2" with its newline is a yes, while a cut-off line or
        // an unreadable count is a no.
        const bool answered = words.size() == 2 && words[0] == "cameras" && line.endsWith('\n');
        const int cameras = answered ? words[1].toInt(&counted) : 0;
        finish(counted && cameras > 0);
    });
    QObject::connect(process, &QProcess::errorOccurred, process, [finish](QProcess::ProcessError error) {
        // A failed start is not followed by finished, unlike a crash, so it is answered here.
        if (error == QProcess::FailedToStart)
            finish(false);
    });
    *timeout = clock.after(cameraAnswerTimeoutMs, [finish] { finish(false); }, process);
    process->start(program, {QStringLiteral("cameras")}, QIODevice::ReadOnly);
}

} // namespace velmorra

/*
 * Kills a media process without blocking and frees it from the event loop.
 */
#include "shell/MediaProcess.h"

#include <QProcess>

namespace velmorra {

void endMediaProcess(QProcess *process)
{
    if (!process)
        return;
    // Must come before the kill, so that no handler of the caller hears of it.
    process->disconnect();
    process->closeWriteChannel();
    if (process->state() == QProcess::NotRunning) {
        process->deleteLater();
        return;
    }
    QObject::connect(process, &QProcess::finished, process, &QObject::deleteLater);
    process->kill();
}

} // namespace velmorra

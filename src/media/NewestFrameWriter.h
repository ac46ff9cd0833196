#pragma once

#include <QByteArrayList>
#include <QImage>
#include <QMutex>
#include <QWaitCondition>

#include <memory>

class QThread;

namespace velmorra {

// Writes what shell/IntroStream reads to a file descriptor from a thread of
// its own, so that a reader who pauses never holds up the caller (the media
// process's player, whose video sink gives up on a frame it cannot hand on).
// Lines go out whole and in order; of the frames that wait behind a write in
// progress only the newest is kept: a reader who comes back late gets the
// frame that is playing, not the ones it missed.
class NewestFrameWriter {
public:
    explicit NewestFrameWriter(int fd);
    // Writes out the lines still waiting and ends the thread; a frame still
    // waiting is dropped.
    ~NewestFrameWriter();

    void writeLine(const QByteArray &line);
    // A frame of QImage::Format_RGB32, written "frame <width> <height>" and
    // then its pixels row after row.
    void writeFrame(const QImage &frame);

private:
    void run();
    bool writeAll(const char *data, qsizetype size);

    const int m_fd;
    QMutex m_mutex;
    QWaitCondition m_changed;
    QByteArrayList m_lines;
    QImage m_frame;
    bool m_ending = false;
    std::unique_ptr<QThread> m_thread;
};

} // namespace velmorra

/*
 * Passes text lines and images from its callers to one thread that writes them to a file
 * descriptor. Callers fill a line queue and a one-image slot under m_mutex and wake run(), which
 * takes one item at a time and lets go of the lock while it writes. m_ending, set by the
 * destructor or by a failed write, closes both entrances; run() returns once it is set and the
 * queue is empty.
 */
#include "media/NewestFrameWriter.h"

#include <QThread>

#include <cerrno>
#include <utility>

#include <unistd.h>

namespace velmorra {

NewestFrameWriter::NewestFrameWriter(int fd) : m_fd(fd), m_thread(QThread::create([this] { run(); }))
{
    m_thread->start();
}

NewestFrameWriter::~NewestFrameWriter()
{
    {
        const QMutexLocker lock(&m_mutex);
        m_ending = true;
        m_frame = {};
        m_changed.wakeAll();
    }
    m_thread->wait();
}

void NewestFrameWriter::writeLine(const QByteArray &line)
{
    const QMutexLocker lock(&m_mutex);
    if (m_ending)
        return;
    m_lines.append(line);
    m_changed.wakeAll();
}

void NewestFrameWriter::writeFrame(const QImage &frame)
{
    // Converted before the lock is taken, so the writing thread is not held up by it.
    QImage packed = frame.convertToFormat(QImage::Format_RGB32);
    // Pixels written in one piece: rows with no gap between them.
    if (packed.bytesPerLine() != qsizetype(packed.width()) * 4)
        packed = packed.copy();
    const QMutexLocker lock(&m_mutex);
    if (m_ending || packed.isNull())
        return;
    m_frame = std::move(packed);
    m_changed.wakeAll();
}

void NewestFrameWriter::run()
{
    QMutexLocker lock(&m_mutex);
    for (;;) {
        while (!m_ending && m_lines.isEmpty() && m_frame.isNull())
            m_changed.wait(&m_mutex);
        bool written = true;
        // Lines go first: a frame is taken only when no line waits, and at the end the queue still
        // drains before the return below.
        if (!m_lines.isEmpty()) {
            const QByteArray line = m_lines.takeFirst();
            lock.unlock();
            written = writeAll(line.constData(), line.size());
            lock.relock();
        } else if (!m_ending) {
            // Taking the image empties the slot, so a frame that arrives during the write is kept
            // for the next turn.
            const QImage frame = std::exchange(m_frame, QImage());
            lock.unlock();
            // A 640 by 360 frame goes out as "frame 640 360", a newline and 921600 bytes.
            const QByteArray head = QByteArrayLiteral("frame ") + QByteArray::number(frame.width()) + ' '
                + QByteArray::number(frame.height()) + '\n';
            written = writeAll(head.constData(), head.size())
                && writeAll(reinterpret_cast<const char *>(frame.constBits()), frame.sizeInBytes());
            lock.relock();
        } else {
            return;
        }
        if (!written) {
            // The reader is gone: nothing more goes out.
            m_ending = true;
            m_lines.clear();
            m_frame = {};
            return;
        }
    }
}

bool NewestFrameWriter::writeAll(const char *data, qsizetype size)
{
    while (size > 0) {
        // write() may take only part of the data; the loop goes on from where it stopped.
        const ssize_t written = ::write(m_fd, data, size_t(size));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        data += written;
        size -= written;
    }
    return true;
}

} // namespace velmorra

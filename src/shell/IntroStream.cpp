/*
 * Parses the media process's output as a small state machine. feed() appends bytes to one buffer,
 * from which readAnswer() takes the opening line and readFrame() the frames, until input runs
 * short. None and Broken are final: later bytes are ignored.
 */
#include "shell/IntroStream.h"

#include <QList>

#include <cmath>
#include <cstring>
#include <utility>

namespace velmorra {

void IntroStream::feed(const QByteArray &bytes)
{
    if (m_state == State::Broken || m_state == State::None)
        return;
    m_buffer.append(bytes);
    // One piece may complete the answer and several frames, so reading goes on while a step
    // succeeds.
    while (m_state == State::Waiting ? readAnswer() : m_state == State::Ready && readFrame()) {
    }
}

std::optional<QImage> IntroStream::takeFrame()
{
    return std::exchange(m_newest, std::nullopt);
}

std::optional<QByteArray> IntroStream::takeLine()
{
    const qsizetype end = m_buffer.indexOf('\n');
    if (end < 0) {
        // Without this limit, input that never ends its line would grow the buffer endlessly.
        if (m_buffer.size() > longestLine)
            breakOff();
        return std::nullopt;
    }
    if (end > longestLine) {
        breakOff();
        return std::nullopt;
    }
    QByteArray line = m_buffer.left(end);
    m_buffer.remove(0, end + 1);
    return line;
}

bool IntroStream::readAnswer()
{
    const auto line = takeLine();
    if (!line)
        return false;
    const QList<QByteArray> words = line->split(' ');
    if (words == QList<QByteArray>{"none"}) {
        m_state = State::None;
        m_buffer.clear();
        return false;
    }
    bool timeRead = false, aspectRead = false;
    if (words.size() == 3 && words[0] == "ready") {
        m_playSeconds = words[1].toDouble(&timeRead);
        m_aspect = words[2].toDouble(&aspectRead);
    }
    if (!timeRead || !aspectRead || !std::isfinite(m_playSeconds) || m_playSeconds <= 0 || !std::isfinite(m_aspect)
        || m_aspect <= 0) {
        breakOff();
        return false;
    }
    m_state = State::Ready;
    return true;
}

bool IntroStream::readFrame()
{
    // The size outlives the call, so a header is read once even if its pixels arrive over many
    // feeds.
    if (m_pending.isEmpty()) {
        const auto line = takeLine();
        if (!line)
            return false;
        const QList<QByteArray> words = line->split(' ');
        bool widthRead = false, heightRead = false;
        const int width = words.size() == 3 ? words[1].toInt(&widthRead) : 0;
        const int height = words.size() == 3 ? words[2].toInt(&heightRead) : 0;
        if (words.size() != 3 || words[0] != "frame" || !widthRead || !heightRead || width <= 0 || height <= 0
            || width > largestSide || height > largestSide) {
            breakOff();
            return false;
        }
        m_pending = QSize(width, height);
    }
    const qsizetype rowBytes = qsizetype(m_pending.width()) * 4;
    // A 2 x 3 frame needs 8 x 3 = 24 bytes; until then the buffer is left untouched.
    if (m_buffer.size() < rowBytes * m_pending.height())
        return false;
    QImage frame(m_pending, QImage::Format_RGB32);
    for (int y = 0; y < m_pending.height(); ++y)
        std::memcpy(frame.scanLine(y), m_buffer.constData() + y * rowBytes, rowBytes);
    m_buffer.remove(0, rowBytes * m_pending.height());
    m_pending = {};
    // Replaces a frame nobody has taken yet.
    m_newest = std::move(frame);
    return true;
}

void IntroStream::breakOff()
{
    m_state = State::Broken;
    m_buffer.clear();
    m_pending = {};
    // A whole frame still waiting is dropped too.
    m_newest.reset();
}

} // namespace velmorra

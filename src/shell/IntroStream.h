#pragma once

#include <QByteArray>
#include <QImage>

#include <optional>

namespace velmorra {

// What the media process (app/media) writes while it plays the intro: one
// line first, "ready <seconds to play> <height over width>" or "none", then
// frames, each a line "frame <width> <height>" followed by width x height
// pixels of QImage::Format_RGB32, row after row. Reads it as it comes, in
// pieces of any size, keeping only the newest whole frame.
class IntroStream {
public:
    enum class State { Waiting, Ready, None, Broken };
    // Larger than any intro: a header past it breaks the stream rather than
    // have the app wait for gigabytes.
    static constexpr int largestSide = 4096;
    static constexpr int longestLine = 64;

    void feed(const QByteArray &bytes);
    State state() const { return m_state; }
    double playSeconds() const { return m_playSeconds; }
    double aspect() const { return m_aspect; }
    // The newest frame completed since the last call, if any.
    std::optional<QImage> takeFrame();
    // Memory it keeps: input not yet read and a frame not yet taken.
    qsizetype heldBytes() const { return m_buffer.capacity() + (m_newest ? m_newest->sizeInBytes() : 0); }

private:
    bool readAnswer();
    bool readFrame();
    std::optional<QByteArray> takeLine();
    void breakOff();

    State m_state = State::Waiting;
    QByteArray m_buffer;
    double m_playSeconds = 0;
    double m_aspect = 0;
    // The frame whose pixels are being read, once its line has come.
    QSize m_pending;
    std::optional<QImage> m_newest;
};

} // namespace velmorra

#pragma once

#include <QtGlobal>

namespace velmorra::server {

// What one socket may send: a bucket of frames and one of bytes, each holding
// a burst and refilled at a steady rate. The app sends a few intents a second
// at most while playing, a typing note every two seconds and one match_sync
// per running match when it connects, each frame under half a KiB; these
// figures leave it several times that. Every frame counts, pings, pongs,
// closes and continuation frames too.
class FrameBudget {
public:
    static constexpr int FramesPerSecond = 20;
    static constexpr int FrameBurst = 60;
    static constexpr qint64 BytesPerSecond = 16 * 1024;
    static constexpr qint64 ByteBurst = 64 * 1024;

    // Counts a frame of `bytes` (its header with its payload) received at
    // `nowMs` of a monotonic clock; false once either bucket has run dry.
    bool spend(qint64 nowMs, qint64 bytes);

private:
    // When each bucket would be full again, in microseconds of that clock.
    qint64 m_framesRefilledAt = 0;
    qint64 m_bytesRefilledAt = 0;
};

} // namespace velmorra::server

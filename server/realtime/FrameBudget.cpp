#include "realtime/FrameBudget.h"

#include <algorithm>

namespace velmorra::server {

namespace {

constexpr qint64 MicrosPerSecond = 1000 * 1000;

// Takes `amount` from a bucket that refills `perSecond` and holds `burst`:
// moves on the time it is full again, and says whether it held that much.
bool take(qint64 &refilledAt, qint64 now, qint64 amount, qint64 perSecond, qint64 burst)
{
    refilledAt = std::max(refilledAt, now) + amount * MicrosPerSecond / perSecond;
    return refilledAt - now <= burst * MicrosPerSecond / perSecond;
}

} // namespace

bool FrameBudget::spend(qint64 nowMs, qint64 bytes)
{
    const qint64 now = nowMs * 1000;
    const bool frames = take(m_framesRefilledAt, now, 1, FramesPerSecond, FrameBurst);
    const bool volume = take(m_bytesRefilledAt, now, bytes, BytesPerSecond, ByteBurst);
    return frames && volume;
}

} // namespace velmorra::server

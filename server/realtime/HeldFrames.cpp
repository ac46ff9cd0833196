#include "realtime/HeldFrames.h"

#include <algorithm>

namespace velmorra::server {

void HeldFrames::add(qint64 bytes)
{
    if (bytes <= 0)
        return;
    if (!m_blocks.isEmpty() && m_blocks.constLast() < SharedBlock)
        m_blocks.last() += bytes;
    else
        m_blocks.append(bytes);
    m_sum += bytes;
}

// The waiting bytes are the last ones put in: a block goes once the blocks
// after it account for all of them. Bytes written past add() (a pong, a close
// frame) count as they are.
qint64 HeldFrames::holding(qint64 waiting)
{
    if (waiting <= 0) {
        m_blocks.clear();
        m_sum = 0;
        return 0;
    }
    while (!m_blocks.isEmpty() && m_sum - m_blocks.constFirst() >= waiting)
        m_sum -= m_blocks.takeFirst();
    return std::max(m_sum, waiting);
}

} // namespace velmorra::server

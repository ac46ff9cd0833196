/*
 * Stores frames in one list per match and numbers them with one shared counter, so dropOldest can
 * compare ages across matches. m_total has to follow each insertion and removal.
 */
#include "games/MatchEventBuffer.h"

namespace velmorra {

void MatchEventBuffer::append(const QString &matchId, const QByteArray &frame)
{
    auto &list = m_frames[matchId];
    list.append({m_seq++, frame});
    ++m_total;
    // The 257th frame of a match pushes out that match's own first one, before the total is
    // checked.
    if (list.size() > perMatchLimit) {
        list.removeFirst();
        --m_total;
    }
    while (m_total > totalLimit)
        dropOldest();
}

QList<QByteArray> MatchEventBuffer::take(const QString &matchId)
{
    QList<QByteArray> out;
    const auto entries = m_frames.take(matchId);
    out.reserve(entries.size());
    for (const auto &entry : entries)
        out.append(entry.frame);
    m_total -= int(entries.size());
    return out;
}

int MatchEventBuffer::size(const QString &matchId) const
{
    return int(m_frames.value(matchId).size());
}

void MatchEventBuffer::dropOldest()
{
    auto oldest = m_frames.end();
    for (auto it = m_frames.begin(); it != m_frames.end(); ++it) {
        // Each list is in arrival order, so comparing the first entries is enough.
        if (!it->isEmpty() && (oldest == m_frames.end() || it->first().seq < oldest->first().seq))
            oldest = it;
    }
    if (oldest == m_frames.end())
        return;
    oldest->removeFirst();
    --m_total;
    if (oldest->isEmpty())
        m_frames.erase(oldest);
}

} // namespace velmorra

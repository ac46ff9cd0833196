#include "base/KeptAnswers.h"

namespace velmorra::server {

KeptAnswers::KeptAnswers(std::function<Stamp()> stamp, qsizetype maxBytes)
    : m_stamp(std::move(stamp)), m_kept(maxBytes)
{
}

QByteArray KeptAnswers::answer(qint64 key, const std::function<QByteArray()> &make)
{
    const auto before = m_stamp();
    if (before != m_keptAt) {
        m_kept.clear();
        m_keptAt = before;
    } else if (const auto *kept = m_kept.object(key)) {
        return *kept;
    }
    // Kept under the stamp read before it was made: made from changed data,
    // it goes at the next call, which sees the stamp moved.
    auto made = make();
    m_kept.insert(key, new QByteArray(made), made.size());
    return made;
}

} // namespace velmorra::server

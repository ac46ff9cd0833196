#pragma once

#include <QByteArray>
#include <QCache>

#include <functional>
#include <utility>

namespace velmorra::server {

// Answers of one heavy read, one per key, kept while nothing they were made
// from can have changed: a flood of the same read costs copies, not work.
// The stamp names the state of everything an answer reads; any change of it
// drops them all, so an answer is never older than the data it shows.
class KeptAnswers {
public:
    using Stamp = std::pair<qint64, quint64>;

    // Answers larger than maxBytes together are made each time.
    KeptAnswers(std::function<Stamp()> stamp, qsizetype maxBytes);

    QByteArray answer(qint64 key, const std::function<QByteArray()> &make);

private:
    std::function<Stamp()> m_stamp;
    Stamp m_keptAt{-1, 0};
    QCache<qint64, QByteArray> m_kept;
};

} // namespace velmorra::server

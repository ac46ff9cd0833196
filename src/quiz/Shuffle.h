#pragma once

#include <QList>
#include <QRandomGenerator>

namespace velmorra {

// Uniform Fisher-Yates permutation drawn from `random`, so seeded tests
// replay the same order.
template<typename T>
void shuffleInPlace(QList<T> &list, QRandomGenerator &random)
{
    for (qsizetype i = list.size() - 1; i > 0; --i)
        list.swapItemsAt(i, qsizetype(random.bounded(quint32(i + 1))));
}

} // namespace velmorra

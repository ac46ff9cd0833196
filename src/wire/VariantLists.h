#pragma once

#include <QList>
#include <QVariant>
#include <QVariantList>

namespace velmorra {

// A list of value records as QML reads it.
template<typename T>
QVariantList toVariantList(const QList<T> &values)
{
    QVariantList out;
    out.reserve(values.size());
    for (const auto &value : values)
        out.append(QVariant::fromValue(value));
    return out;
}

} // namespace velmorra

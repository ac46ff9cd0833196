#pragma once

#include "core/JsonReader.h"

#include <QUuid>

#include <optional>

namespace velmorra::decoding {

// Integers of the games records are held as int: a JSON integer beyond its
// range is refused rather than wrapped.
int toInt(qint64 value, const QString &what);
int integer(const JsonReader &reader, const QString &key);
std::optional<int> optInteger(const JsonReader &reader, const QString &key);

// A UUID in its 36-character text form, any letter case.
QUuid uuid(const JsonReader &reader, const QString &key);

} // namespace velmorra::decoding

/*
 * Adds range and format checks on top of JsonReader, reporting failures as DecodeError with the
 * key in the message.
 */
#include "wire/Decoding.h"

#include <limits>

namespace velmorra::decoding {

int toInt(qint64 value, const QString &what)
{
    // Compared while still 64 bits wide, since the cast would lose the excess: 2147483647 passes,
    // 2147483648 throws.
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
        throw DecodeError(what + QStringLiteral(": out of range"));
    return int(value);
}

int integer(const JsonReader &reader, const QString &key)
{
    return toInt(reader.integer(key), key);
}

std::optional<int> optInteger(const JsonReader &reader, const QString &key)
{
    const auto value = reader.optInteger(key);
    if (!value)
        return std::nullopt;
    return toInt(*value, key);
}

QUuid uuid(const JsonReader &reader, const QString &key)
{
    const auto text = reader.string(key);
    // Unparsable text yields a null UUID, which the check below refuses.
    const auto id = QUuid::fromString(text);
    // fromString also takes braces; the stored form is the bare 36 characters.
    if (text.size() != 36 || id.isNull())
        throw DecodeError(key + QStringLiteral(": not a UUID"));
    return id;
}

} // namespace velmorra::decoding

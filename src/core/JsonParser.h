#pragma once

#include <QByteArray>
#include <QJsonValue>

#include <optional>

namespace velmorra {

// Strict RFC 8259 reading of one JSON text, scalars and null at top level
// included. nullopt for an empty body and for anything malformed: invalid
// UTF-8, raw control characters or unknown escapes in strings, bad \u escapes
// and lone surrogates, numbers such as "2." or ".5", integers beyond 64 bits.
// Strings keep every character, a leading U+FEFF included; of duplicate keys
// the last one wins.
std::optional<QJsonValue> parseJson(const QByteArray &text);

} // namespace velmorra

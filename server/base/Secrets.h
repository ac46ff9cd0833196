#pragma once

#include <QByteArray>
#include <QString>

namespace velmorra::server {

// Random bytes from the system generator, as lower-case hex.
QString randomHex(int byteCount);

// SHA-256 of the UTF-8 text, lower-case hex: how tokens are kept at rest.
QString sha256Hex(const QString &text);

// Comparison whose time does not depend on where the inputs differ.
bool constantTimeEquals(const QByteArray &a, const QByteArray &b);

} // namespace velmorra::server

#pragma once

#include <QString>

namespace velmorra::MessageText {

// Whether a chat message of this text would show nothing, so that the app
// keeps its send button off and the server refuses it alike: every code point
// is a space, a control, a format character or another one that is ignored
// by default, a combining mark (which draws only on a base), or a symbol
// whose glyph is empty.
bool drawsNothing(const QString &text);

} // namespace velmorra::MessageText

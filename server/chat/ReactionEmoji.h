#pragma once

#include <QString>

#include <optional>

namespace velmorra::server::ReactionEmoji {

// The one form a reaction is kept in: an emoji that Unicode lists (RGI, its
// fully qualified form, such as "❤️", "👍🏽" or "🇫🇷") sent as listed or
// without some of its emoji presentation selectors (U+FE0F), as keyboards
// send "❤"; or an emoji that shows as one by default followed by the selector,
// as the app's "⭐️". Anything else, a selector added where the listed form
// has none among them, is no reaction.
std::optional<QString> fullyQualified(const QString &sent);

} // namespace velmorra::server::ReactionEmoji

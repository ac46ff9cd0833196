#pragma once

#include "games/People.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace velmorra::ConversationFilter {

// A search runs once the text holds more than spaces and tabs (a line break
// counts as content here).
bool isSearching(const QString &query);
// The text matched against names: trimmed of white space and line breaks,
// every "@" removed.
QString needle(const QString &query);

// The conversations the list shows, in `ids`' order: with `unreadOnly` only
// those with an unread count of at least 1; then those whose partner's name
// (`nameOf`) contains the needle, ignoring case and accents.
QStringList shown(const QStringList &ids, const QHash<QString, int> &unread, const QString &query, bool unreadOnly,
                  const std::function<QString(const QString &)> &nameOf);

// While searching, the matching friends (`matches`, in friend-list order)
// who have no conversation, the first 8.
QList<Friend> newChats(const QString &query, const QList<Friend> &matches, const QStringList &conversationIds);
constexpr int newChatsShown = 8;

// The new-message sheet's order: connected friends first, then by name in
// French without regard to case; equal names keep their order.
QList<Friend> newMessageOrder(QList<Friend> friends);

} // namespace velmorra::ConversationFilter

#pragma once

#include "games/People.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>

namespace velmorra {

// The four filters of the friend list, in chip order.
enum class FriendFilter { all, online, playing, favorites };

namespace FriendOrder {

// "all", "online", "playing", "favorites"; none for any other text.
std::optional<FriendFilter> filterNamed(const QString &name);
QString nameOf(FriendFilter filter);
bool passes(const Friend &f, FriendFilter filter, const QSet<QString> &favorites);

// Names compare in French, ignoring letter case, whatever the process locale.
int compareNames(const QString &a, const QString &b);

// Friends that pass `filter`: favourites first, each group playing, online,
// then offline, each run by name; equal names keep the list's order.
QList<Friend> visible(const QList<Friend> &friends, FriendFilter filter, const QSet<QString> &favorites);
// How many friends each filter lets through, whatever the selected one.
QHash<FriendFilter, int> counts(const QList<Friend> &friends, const QSet<QString> &favorites);
// The online strip: playing first, then favourites, then by name.
QList<Friend> strip(const QList<Friend> &onlineFriends, const QSet<QString> &favorites);

} // namespace FriendOrder

} // namespace velmorra

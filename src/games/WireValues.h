#pragma once

#include "games/AppNotification.h"
#include "games/ChatMessage.h"
#include "games/FeedItem.h"
#include "games/FriendStatus.h"
#include "games/GameRoom.h"
#include "games/MatchConfig.h"
#include "games/MatchSettings.h"
#include "games/People.h"
#include "wire/Wire.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

// The app's own values of the transfer records: names as the user sees them,
// catalogue games, relative times.
namespace velmorra::Wire {

// The local player's name in rooms and matches.
inline const QString you = QStringLiteral("Toi");

// The offline text is "hors ligne" without a last-seen time, else its
// relative time as seen from `now`.
FriendStatus value(const Status &status, const QDateTime &now);
// `invited` keeps the local invitation mark of the friend already listed.
Friend value(const FriendDTO &dto, bool invited, const QDateTime &now);
FeedItem value(const Feed &feed);
ProfileTarget value(const Profile &profile, const QDateTime &now);
inline RankEntry value(const Ranking::Entry &e) { return {e.id, e.name, e.points, e.isYou}; }

inline FriendRequest request(const PersonDTO &p) { return {p.id, p.name, p.mutual, p.date}; }
inline Person person(const PersonDTO &p) { return {p.id, p.name, p.mutual}; }
inline Person person(const PersonDTO::Slim &p) { return {p.id, p.name, 0}; }
inline Person person(const Search::Result &p) { return {p.id, p.name, p.mutual}; }

// Every field set, so the encoded object always has six keys.
Settings wireSettings(const MatchSettings &settings);
// Absent fields take "all", "mixed", no rules and "classic".
MatchSettings value(const Settings &settings);
// The room as the user sees it: their own seat and host name read "Toi".
GameRoom value(const Room &room, const QString &myId, const std::function<bool(const QString &)> &isFriend);
// The configuration of a "start" event, with a fresh UUID.
MatchConfig config(const MatchEvent &event, const QString &myId);
// The names of a "queue" event, "Toi" for the user; nothing when the event
// carries no players.
std::optional<QStringList> queueNames(const MatchEvent &event, const QString &myId);

ChatMessage value(const Message &message);
// Nothing for a kind the app does not know.
std::optional<AppNotification> value(const NotificationDTO &notification);
// The notifications of known kinds, in order.
QList<AppNotification> values(const Notifications &notifications);

} // namespace velmorra::Wire

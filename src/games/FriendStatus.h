#pragma once

#include "games/RelativeTime.h"

#include <QDateTime>
#include <QMetaType>
#include <QString>

#include <optional>

namespace velmorra {

// A player's presence. `text` is the game's title when playing and the
// last-seen text when offline; online carries none.
struct FriendStatus {
    Q_GADGET
    Q_PROPERTY(Kind kind MEMBER kind CONSTANT)
    Q_PROPERTY(QString text MEMBER text CONSTANT)
public:
    enum class Kind { online, playing, offline };
    Q_ENUM(Kind)

    Kind kind = Kind::online;
    QString text;
    // When an offline player was last seen, where known: the text shown is
    // made from it at the time it shows, not kept from when the status came.
    std::optional<QDateTime> lastSeen;

    static FriendStatus online() { return {Kind::online, {}, {}}; }
    static FriendStatus playing(const QString &gameTitle) { return {Kind::playing, gameTitle, {}}; }
    static FriendStatus offline(const QString &lastSeen) { return {Kind::offline, lastSeen, {}}; }
    static FriendStatus offline(const QDateTime &lastSeen, const QDateTime &now)
    {
        return {Kind::offline, relativeTime(lastSeen, now), lastSeen};
    }

    // The last-seen text as of `now`.
    QString lastSeenText(const QDateTime &now) const { return lastSeen ? relativeTime(*lastSeen, now) : text; }

    friend bool operator==(const FriendStatus &, const FriendStatus &) = default;
};

} // namespace velmorra

Q_DECLARE_METATYPE(velmorra::FriendStatus)

#pragma once

#include <QMetaType>
#include <QString>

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

    static FriendStatus online() { return {Kind::online, {}}; }
    static FriendStatus playing(const QString &gameTitle) { return {Kind::playing, gameTitle}; }
    static FriendStatus offline(const QString &lastSeen) { return {Kind::offline, lastSeen}; }

    friend bool operator==(const FriendStatus &, const FriendStatus &) = default;
};

} // namespace velmorra

Q_DECLARE_METATYPE(velmorra::FriendStatus)

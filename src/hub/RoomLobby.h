#pragma once

#include "core/Haptics.h"
#include "games/GameRoom.h"

#include <QObject>
#include <QPointer>
#include <QSet>
#include <QStringList>
#include <QVariantList>

namespace velmorra {

class Clipboard;
class Clock;
class GamesStore;
struct Friend;

// The room lobby: the room the store holds (else the one the session
// opened with), what it derives from it, and the lobby's actions. Its own
// state (the copy confirmation, the friends invited from here) lives as
// long as the lobby.
class RoomLobby : public QObject {
    Q_OBJECT
    Q_MOC_INCLUDE("games/GamesStore.h")
    Q_PROPERTY(velmorra::GamesStore *store READ store WRITE setStore NOTIFY roomChanged)
    Q_PROPERTY(velmorra::GameRoom initial READ initial WRITE setInitial NOTIFY roomChanged)
    Q_PROPERTY(velmorra::GameRoom room READ room NOTIFY roomChanged)
    Q_PROPERTY(bool isHost READ isHost NOTIFY roomChanged)
    Q_PROPERTY(bool ready READ ready NOTIFY roomChanged)
    Q_PROPERTY(bool canStart READ canStart NOTIFY roomChanged)
    Q_PROPERTY(QString statusLine READ statusLine NOTIFY roomChanged)
    Q_PROPERTY(QString countText READ countText NOTIFY roomChanged)
    Q_PROPERTY(int freeSeats READ freeSeats NOTIFY roomChanged)
    Q_PROPERTY(bool showsAddBot READ showsAddBot NOTIFY roomChanged)
    Q_PROPERTY(bool showsInvite READ showsInvite NOTIFY inviteRowsChanged)
    Q_PROPERTY(QString shareText READ shareText NOTIFY roomChanged)
    Q_PROPERTY(QString leaveMessage READ leaveMessage NOTIFY roomChanged)
    Q_PROPERTY(QVariantList seatRows READ seatRows NOTIFY roomChanged)
    Q_PROPERTY(QVariantList inviteRows READ inviteRows NOTIFY inviteRowsChanged)
    Q_PROPERTY(QVariantList settingsRows READ settingsRowList NOTIFY roomChanged)
    Q_PROPERTY(bool copied READ copied NOTIFY copiedChanged)
public:
    static constexpr qint64 copiedMs = 1600;

    // Its clock and clipboard from the current HubContext, haptics from the
    // ShellContext (QML).
    explicit RoomLobby(QObject *parent = nullptr);
    RoomLobby(Clock *clock, Haptics *haptics, Clipboard *clipboard, QObject *parent = nullptr);

    GamesStore *store() const { return m_store; }
    void setStore(GamesStore *store);
    const GameRoom &initial() const { return m_initial; }
    void setInitial(const GameRoom &room);

    GameRoom room() const;
    bool isHost() const;
    // The local seat's ready flag; false without a local seat.
    bool ready() const;
    bool canStart() const;
    QString statusLine() const;
    QString countText() const;
    int freeSeats() const;
    bool showsAddBot() const { return isHost() && freeSeats() > 0; }
    bool showsInvite() const;
    QString shareText() const;
    QString leaveMessage() const;
    // Players keyed "p:" + name, then free seats keyed "e:" + index: {key, kind, name, userID, isHost, isReady,
    // isMe, kickable}.
    QVariantList seatRows() const;
    // Online friends not seated, keyed by id: {friendId, name, invited}.
    QVariantList inviteRows() const;
    QVariantList settingsRowList() const;
    bool copied() const { return m_copied; }

    Q_INVOKABLE void copyCode();
    // A desktop has no share sheet: the share text goes to the clipboard.
    Q_INVOKABLE void share();
    Q_INVOKABLE void invite(const QString &friendId);
    Q_INVOKABLE void remove(const QString &userId);
    Q_INVOKABLE void toggleReady();
    Q_INVOKABLE void startMatch();
    Q_INVOKABLE void backToRoom();
    Q_INVOKABLE void addBot();
    Q_INVOKABLE void leave();
    // The host's chips and pickers: patches the current room at once, then
    // sends all six settings, also for an unchanged value.
    Q_INVOKABLE void writeSetting(const QString &field, const QVariant &value);

signals:
    void roomChanged();
    void inviteRowsChanged();
    void copiedChanged();

private:
    void setCopied(bool copied);
    static bool isSeated(const GameRoom &room, const Friend &f);
    // Invited from this lobby, or when the user created the room.
    bool isInvited(const Friend &f) const;
    void feedback(Feedback kind) const;

    QPointer<GamesStore> m_store;
    GameRoom m_initial;
    Clock *m_clock = nullptr;
    Haptics *m_haptics = nullptr;
    Clipboard *m_clipboard = nullptr;
    QSet<QString> m_invited; // friend names
    bool m_copied = false;
};

} // namespace velmorra

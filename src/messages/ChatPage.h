#pragma once

#include "friends/RecordList.h"
#include "games/GamesStore.h"
#include "wire/MessageText.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>

#include <qcoro/qcorotask.h>

#include <optional>

namespace velmorra {

class Clock;
class Defaults;

// The chat with one friend: the thread and its read mark, the header's
// status, the draft with its typing signal, and the read marking, given
// while the chat is on screen (`GamesStore::chatOnScreen`): as it comes on
// screen, as the thread's length changes and as an unread count for it
// comes.
class ChatPage : public QObject {
    Q_OBJECT
    Q_PROPERTY(velmorra::GamesStore *store READ store WRITE setStore NOTIFY storeChanged)
    Q_PROPERTY(QString friendId READ friendId WRITE setFriendId NOTIFY friendIdChanged)
    Q_PROPERTY(QString draft READ draft WRITE setDraft NOTIFY draftChanged)
    Q_PROPERTY(bool canSend READ canSend NOTIFY draftChanged)
    Q_PROPERTY(velmorra::RecordList *messages READ messages CONSTANT)
    Q_PROPERTY(QString lastReadId READ lastReadId NOTIFY changed)
    Q_PROPERTY(QString readMarkId READ readMarkId NOTIFY changed)
    Q_PROPERTY(bool isFriend READ isFriend NOTIFY changed)
    Q_PROPERTY(QString friendName READ friendName NOTIFY changed)
    Q_PROPERTY(QString avatarName READ avatarName NOTIFY changed)
    Q_PROPERTY(bool friendOnline READ friendOnline NOTIFY changed)
    Q_PROPERTY(bool typing READ typing NOTIFY changed)
    // Renewed with the rest and at every minute tick (a last-seen time, a day).
    Q_PROPERTY(QString statusText READ statusText NOTIFY timesChanged)
    Q_PROPERTY(QString statusTone READ statusTone NOTIFY timesChanged)
    Q_PROPERTY(QString dayLabel READ dayLabel NOTIFY timesChanged)

public:
    static constexpr qint64 typingEveryMs = 2000;

    explicit ChatPage(QObject *parent = nullptr);

    GamesStore *store() const { return m_store; }
    void setStore(GamesStore *store);
    QString friendId() const { return m_friendId; }
    void setFriendId(const QString &id);
    // Both come from the current hub context when not set.
    void setClock(Clock *clock) { m_clock = clock; }
    void setDefaults(Defaults *defaults);

    QString draft() const { return m_draft; }
    // A draft that grows sends the typing signal, at most every 2 s.
    void setDraft(const QString &draft);
    bool canSend() const { return !MessageText::drawsNothing(m_draft); }

    RecordList *messages() { return &m_messages; }
    // The user's latest message when the friend has read it.
    QString lastReadId() const;
    // Where "Lu" shows: `lastReadId` while read receipts are on.
    QString readMarkId() const;
    bool isFriend() const;
    QString friendName() const;
    QString avatarName() const;
    bool friendOnline() const;
    bool typing() const;
    QString statusText() const;
    QString statusTone() const;
    QString dayLabel() const;

    // The chat came into view: loads the history, and from then on marks
    // the chat read while it is on screen.
    Q_INVOKABLE void appear();
    // Sends the draft and empties it; nothing when it is blank.
    Q_INVOKABLE void send();
    Q_INVOKABLE void sendQuickReply(const QString &text);
    Q_INVOKABLE void react(const QString &messageId, const QString &emoji);
    Q_INVOKABLE void invite(const QString &gameId);
    // The player card of the friend; null when the partner is no friend.
    Q_INVOKABLE QVariant profileTarget() const;

signals:
    void storeChanged();
    void friendIdChanged();
    void draftChanged();
    void changed();
    void timesChanged();
    // The thread's length or the typing bubble changed: show its end.
    void scrollToEnd();

private:
    void update();
    bool onScreen() const;
    // Marks the chat read as it comes on screen.
    void followSight();
    void onUnreadChanged();
    QCoro::Task<> loadHistory();
    void onSendFailed(const QString &userId, const QString &text);
    QList<ChatMessage> thread() const;
    std::optional<Friend> friendRecord() const;
    Clock *clock() const;
    Defaults *defaults() const;

    QPointer<GamesStore> m_store;
    QString m_friendId;
    Clock *m_clock = nullptr;
    QPointer<Defaults> m_defaults;
    QString m_draft;
    std::optional<qint64> m_lastTypingSignal;
    RecordList m_messages;
    bool m_appeared = false;
    bool m_onScreen = false;
    // Histories loaded on coming into view and not yet landed.
    int m_historyLoads = 0;
    qsizetype m_count = 0;
    bool m_wasTyping = false;
};

} // namespace velmorra

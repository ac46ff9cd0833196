#pragma once

#include "friends/RecordList.h"
#include "games/GamesStore.h"

#include <QMetaType>
#include <QObject>
#include <QPointer>
#include <QVariantMap>

namespace velmorra {

// One row of the conversation list, keyed by the partner's id, with what
// it shows (`ConversationsPage::row`): a change to one conversation changes
// that row only.
struct ConversationEntry {
    Q_GADGET
    Q_PROPERTY(QString id MEMBER id CONSTANT)
    Q_PROPERTY(QVariantMap info MEMBER info CONSTANT)
public:
    QString id;
    QVariantMap info;
    bool operator==(const ConversationEntry &) const = default;
};

// The messages tab's list: the search text and the "Non lues" filter, and
// what they leave of the store's conversations and friends.
class ConversationsPage : public QObject {
    Q_OBJECT
    Q_PROPERTY(velmorra::GamesStore *store READ store WRITE setStore NOTIFY storeChanged)
    Q_PROPERTY(QString query READ query WRITE setQuery NOTIFY queryChanged)
    Q_PROPERTY(bool unreadOnly READ unreadOnly WRITE setUnreadOnly NOTIFY unreadOnlyChanged)
    Q_PROPERTY(bool isSearching READ isSearching NOTIFY queryChanged)
    Q_PROPERTY(velmorra::RecordList *conversations READ conversations CONSTANT)
    Q_PROPERTY(velmorra::RecordList *strip READ strip CONSTANT)
    Q_PROPERTY(velmorra::RecordList *newChats READ newChats CONSTANT)
    Q_PROPERTY(QString subtitle READ subtitle NOTIFY changed)
    Q_PROPERTY(QString unreadChip READ unreadChip NOTIFY changed)
    Q_PROPERTY(bool showsEmptyState READ showsEmptyState NOTIFY changed)
    Q_PROPERTY(QString listText READ listText NOTIFY changed)
    Q_PROPERTY(int revision READ revision NOTIFY changed)

public:
    explicit ConversationsPage(QObject *parent = nullptr);

    GamesStore *store() const { return m_store; }
    void setStore(GamesStore *store);
    QString query() const { return m_query; }
    void setQuery(const QString &query);
    bool unreadOnly() const { return m_unreadOnly; }
    void setUnreadOnly(bool on);
    bool isSearching() const;

    RecordList *conversations() { return &m_conversations; }
    RecordList *strip() { return &m_strip; }
    RecordList *newChats() { return &m_newChats; }
    QStringList shownIds() const;
    QString subtitle() const;
    QString unreadChip() const;
    // No conversation at all and no search.
    bool showsEmptyState() const;
    // The text in place of an empty list.
    QString listText() const;
    int revision() const { return m_revision; }

    // What a conversation row shows: name, preview, the last message's date
    // (its time is told as the row shows, see MessagesFacts), unread, typing, online.
    QVariantMap row(const QString &friendId) const;
    // The new-message sheet's friends for `query`, connected first.
    Q_INVOKABLE QVariantList newMessageFriends(const QString &query) const;
    // Opens one chat alone on the messages tab.
    Q_INVOKABLE void openChat(const QString &friendId);

signals:
    void storeChanged();
    void queryChanged();
    void unreadOnlyChanged();
    void changed();

private:
    void update();

    QPointer<GamesStore> m_store;
    QString m_query;
    bool m_unreadOnly = false;
    int m_revision = 0;
    RecordList m_conversations;
    RecordList m_strip;
    RecordList m_newChats;
};

} // namespace velmorra

Q_DECLARE_METATYPE(velmorra::ConversationEntry)

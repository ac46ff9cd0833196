#pragma once

#include "games/GamesStore.h"

#include "friends/RecordList.h"
#include "games/People.h"

#include <QObject>
#include <QPointer>

namespace velmorra {

// The friend requests page: its tab (chosen once when it opens), its search
// text, the first load and the reloads that follow each change of the
// store's pending requests, and the rows of both tabs.
class RequestsPage : public QObject {
    Q_OBJECT
    Q_PROPERTY(velmorra::GamesStore *store READ store WRITE setStore NOTIFY storeChanged)
    Q_PROPERTY(int tab READ tab WRITE setTab NOTIFY tabChanged)
    Q_PROPERTY(QString query READ query WRITE setQuery NOTIFY queryChanged)
    Q_PROPERTY(bool loaded READ loaded NOTIFY loadedChanged)
    Q_PROPERTY(bool showsSearch READ showsSearch NOTIFY changed)
    Q_PROPERTY(bool showsMenu READ showsMenu NOTIFY changed)
    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    Q_PROPERTY(QString receivedTitle READ receivedTitle NOTIFY changed)
    Q_PROPERTY(QString sentTitle READ sentTitle NOTIFY changed)
    Q_PROPERTY(QString emptyText READ emptyText NOTIFY changed)
    Q_PROPERTY(int receivedCount READ receivedCount NOTIFY changed)
    Q_PROPERTY(velmorra::RecordList *received READ received CONSTANT)
    Q_PROPERTY(velmorra::RecordList *sent READ sent CONSTANT)

public:
    static constexpr int searchFrom = 7;

    explicit RequestsPage(QObject *parent = nullptr);

    GamesStore *store() const { return m_store; }
    // Setting the store opens the page: first tab, first load, watcher.
    void setStore(GamesStore *store);

    int tab() const { return m_tab; }
    void setTab(int tab);
    QString query() const { return m_query; }
    void setQuery(const QString &query);
    bool loaded() const { return m_loaded; }
    bool showsSearch() const;
    bool showsMenu() const;
    bool loading() const;
    QString receivedTitle() const;
    QString sentTitle() const;
    QString emptyText() const;
    int receivedCount() const;
    RecordList *received() { return &m_received; }
    RecordList *sent() { return &m_sent; }

    // A row's line with its time told as of `now` (QML passes `Minute.now`).
    Q_INVOKABLE QString detail(const QVariant &request, const QDateTime &now) const;
    Q_INVOKABLE QString sentLine(const QVariant &request, const QDateTime &now) const;
    Q_INVOKABLE void declineAll();

signals:
    void storeChanged();
    void tabChanged();
    void queryChanged();
    void loadedChanged();
    void changed();

private:
    void update();
    void requestsMoved();
    // The text in force: the field's while it shows, none while hidden.
    QString activeQuery() const;

    QPointer<GamesStore> m_store;
    int m_tab = 0;
    QString m_query;
    bool m_loaded = false;
    QList<FriendRequest> m_lastRequests;
    RecordList m_received;
    RecordList m_sent;
};

} // namespace velmorra

#pragma once

#include "games/GamesStore.h"

#include "core/Clock.h"
#include "friends/FriendOrder.h"
#include "friends/RecordList.h"

#include <QObject>
#include <QPointer>
#include <QSet>
#include <QStringList>
#include <QVariantMap>

#include <limits>
#include <optional>

namespace velmorra {


// The friends tab's state and what it derives from the store: the search
// text and its debounced search, the filter, the dismissed suggestions, and
// every list and line the page shows.
class FriendsPage : public QObject {
    Q_OBJECT
    Q_PROPERTY(velmorra::GamesStore *store READ store WRITE setStore NOTIFY storeChanged)
    Q_PROPERTY(QString query READ query WRITE setQuery NOTIFY queryChanged)
    Q_PROPERTY(QString filter READ filter WRITE setFilter NOTIFY filterChanged)
    // The friend whose row lies under the resting pointer: her row shows
    // what changes of her at once, but keeps its place in the list until
    // she is no longer held, so that a click meant for her lands on her.
    Q_PROPERTY(QString held READ held WRITE setHeld NOTIFY heldChanged)
    Q_PROPERTY(bool isSearching READ isSearching NOTIFY queryChanged)
    Q_PROPERTY(velmorra::RecordList *friends READ friends CONSTANT)
    Q_PROPERTY(velmorra::RecordList *strip READ strip CONSTANT)
    Q_PROPERTY(velmorra::RecordList *friendResults READ friendResults CONSTANT)
    Q_PROPERTY(velmorra::RecordList *peopleResults READ peopleResults CONSTANT)
    Q_PROPERTY(velmorra::RecordList *suggestions READ suggestions CONSTANT)
    Q_PROPERTY(velmorra::RecordList *feedPreview READ feedPreview CONSTANT)
    Q_PROPERTY(velmorra::RecordList *feed READ feed CONSTANT)
    Q_PROPERTY(QString subtitle READ subtitle NOTIFY changed)
    Q_PROPERTY(QVariantMap counts READ counts NOTIFY changed)
    Q_PROPERTY(bool hasFriends READ hasFriends NOTIFY changed)
    Q_PROPERTY(int onlineCount READ onlineCount NOTIFY changed)
    Q_PROPERTY(bool showsAllFeed READ showsAllFeed NOTIFY changed)
    Q_PROPERTY(bool noResults READ noResults NOTIFY changed)
    Q_PROPERTY(bool bannerShown READ bannerShown NOTIFY changed)
    Q_PROPERTY(bool bannerReceived READ bannerReceived NOTIFY changed)
    Q_PROPERTY(QString bannerLine READ bannerLine NOTIFY changed)
    Q_PROPERTY(QString badgeText READ badgeText NOTIFY changed)
    Q_PROPERTY(QStringList bannerNames READ bannerNames NOTIFY changed)
    Q_PROPERTY(int stackWidth READ stackWidth NOTIFY changed)

public:
    static constexpr qint64 searchDelayMs = 250;
    static constexpr int activityPreview = 3;
    static constexpr int friendResultsShown = 50;

    explicit FriendsPage(QObject *parent = nullptr);

    GamesStore *store() const { return m_store; }
    // Setting the store is the page's first showing: the search runs once
    // 0.25 s later with the text it then holds.
    void setStore(GamesStore *store);
    // Uses the current hub context's clock when none is set.
    void setClock(Clock *clock) { m_clock = clock; }

    QString query() const { return m_query; }
    void setQuery(const QString &query);
    QString filter() const { return FriendOrder::nameOf(m_filter); }
    void setFilter(const QString &name);
    QString held() const { return m_held ? m_held->order.id : QString(); }
    void setHeld(const QString &id);
    // How far the page can scroll up and down from where it rests, and the
    // distance from one row's top to the next's. `down` counts to the end
    // the page's length sets, which lies above where it rests (less than
    // nothing) while the page is shorter than what shows it. Where a change
    // would move the held friend's row farther than the page can scroll to
    // keep it under the pointer, the whole list keeps its order: rows show
    // their changes in place, a friend who is no longer one goes, a new one
    // comes last. The order catches up once she is let go, or once the page
    // has the room for it. Unless told, the page has all the room it needs.
    Q_INVOKABLE void setScrollRoom(qreal up, qreal down, qreal rowPitch);
    // Spaces and tabs around the text do not count; line breaks do.
    bool isSearching() const;

    RecordList *friends() { return &m_friends; }
    RecordList *strip() { return &m_strip; }
    RecordList *friendResults() { return &m_friendResults; }
    RecordList *peopleResults() { return &m_peopleResults; }
    RecordList *suggestions() { return &m_suggestions; }
    RecordList *feedPreview() { return &m_feedPreview; }
    RecordList *feed() { return &m_feed; }

    QString subtitle() const;
    QVariantMap counts() const;
    bool hasFriends() const;
    int onlineCount() const;
    bool showsAllFeed() const;
    bool noResults() const;
    bool bannerShown() const;
    bool bannerReceived() const;
    QString bannerLine() const;
    QString badgeText() const;
    QStringList bannerNames() const;
    int stackWidth() const;

    // Hidden for the life of the page, whatever the store lists later.
    Q_INVOKABLE void hideSuggestion(const QString &userId);

signals:
    void storeChanged();
    void queryChanged();
    void filterChanged();
    void heldChanged();
    void changed();

private:
    void update();
    // What the reader asked for (`asked`: a filter) applies at once.
    void refresh(bool asked);
    void assignFriends(bool asked = false);
    // The friends in their order, the held one placed as she was.
    QList<Friend> caughtUp() const;
    // Whether the page can scroll to keep the held friend's row where it is
    // while the rows take the order `shown`.
    bool keepsHerByScrolling(const QList<Friend> &shown) const;
    // The rows as they stand, each shown as it is now.
    void assignInWaitingOrder();
    // After a change of the page's room: the order catches up if the page
    // can now keep her row.
    void catchUpWithRoom();
    void restartSearch();
    Clock *clock() const;

    QPointer<GamesStore> m_store;
    Clock *m_clock = nullptr;
    QString m_query;
    FriendFilter m_filter = FriendFilter::all;
    // The held friend as she was when held, which places her in the list.
    struct Held {
        Friend order;
        bool favorite = false;
    };
    std::optional<Held> m_held;
    bool m_assigning = false;
    qreal m_roomUp = std::numeric_limits<qreal>::infinity();
    qreal m_roomDown = std::numeric_limits<qreal>::infinity();
    qreal m_rowPitch = 0;
    bool m_catchUpAsked = false;
    // The rows kept their order through a change: it has yet to catch up.
    bool m_orderWaited = false;
    QSet<QString> m_hiddenSuggestions;
    TimerHandle m_search;
    RecordList m_friends;
    RecordList m_strip;
    RecordList m_friendResults;
    RecordList m_peopleResults;
    RecordList m_suggestions;
    RecordList m_feedPreview;
    RecordList m_feed;
};

} // namespace velmorra

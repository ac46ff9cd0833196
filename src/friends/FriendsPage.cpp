/*
 * Turns the store's data into the lists and lines of the friends tab. A store signal or a new
 * query runs refresh, which refills the lists and then emits changed for the values computed on
 * reading. The list of friends takes a longer path: assignFriends works out the new order with the
 * held friend placed as she was, and either applies it or, if her row could not be kept in place,
 * sets m_orderWaited. Letting her go, or more room to scroll, then brings the order up to date.
 */
#include "friends/FriendsPage.h"

#include "friends/FriendTexts.h"
#include "games/GamesStore.h"
#include "hub/HubContext.h"

#include <QHash>

#include <algorithm>

namespace velmorra {

FriendsPage::FriendsPage(QObject *parent) : QObject(parent) {}

void FriendsPage::setStore(GamesStore *store)
{
    if (store == m_store)
        return;
    // Without this the former store would go on refreshing the page.
    if (m_store)
        m_store->disconnect(this);
    m_store = store;
    if (m_store) {
        // The braced list compiles only while these signals share one type, so a signal with other
        // arguments needs its own connect.
        for (auto signal : {&GamesStore::friendsChanged, &GamesStore::favoritesChanged, &GamesStore::requestsChanged,
                            &GamesStore::requestCountChanged, &GamesStore::sentRequestsChanged,
                            &GamesStore::suggestionsChanged, &GamesStore::feedChanged,
                            &GamesStore::searchResultsChanged, &GamesStore::blockedChanged}) {
            connect(m_store, signal, this, &FriendsPage::update);
        }
        restartSearch();
    }
    update();
    emit storeChanged();
}

void FriendsPage::setQuery(const QString &query)
{
    if (query == m_query)
        return;
    m_query = query;
    restartSearch();
    update();
    emit queryChanged();
}

// A name that matches no filter leaves the current one in place. A new filter reorders the list
// even while a friend is held.
void FriendsPage::setFilter(const QString &name)
{
    const auto filter = FriendOrder::filterNamed(name);
    if (!filter || *filter == m_filter)
        return;
    m_filter = *filter;
    refresh(true);
    emit filterChanged();
}

void FriendsPage::setHeld(const QString &id)
{
    if (id == held())
        return;
    // Let go, she takes the place her changes gave her: the list is made
    // again only when she changed, or when it kept its order, so that a
    // pointer crossing the rows costs nothing. A friend held next keeps her
    // row where it is, the order waiting again where the page cannot keep it.
    const bool changed = m_held && m_store
        && (m_store->favorites().contains(m_held->order.id) != m_held->favorite
            || std::none_of(m_store->friends().cbegin(), m_store->friends().cend(),
                            [&](const Friend &f) { return f == m_held->order; }));
    // Whether she changed is settled before this line, because the comparison needs the copy taken
    // when she was held.
    m_held.reset();
    // An id without a row leaves nothing held, and held() then returns an empty string.
    const int row = m_friends.indexOf(id);
    if (row >= 0 && m_store)
        m_held = Held{m_friends.get(row).value<Friend>(), m_store->favorites().contains(id)};
    // Moving rows can change what lies under the pointer and so call back here. The flag keeps a
    // second assignment from starting inside the first.
    if ((changed || m_orderWaited) && !m_assigning)
        assignFriends();
    emit heldChanged();
}

void FriendsPage::setScrollRoom(qreal up, qreal down, qreal rowPitch)
{
    m_roomUp = up;
    m_roomDown = down;
    m_rowPitch = rowPitch;
    // The page tells its room from within its own changes, which a new order
    // would change again: the order catches up once they are through.
    if (m_orderWaited && !m_catchUpAsked) {
        // Several reports of room before the event loop runs lead to a single queued call.
        m_catchUpAsked = true;
        QMetaObject::invokeMethod(this, &FriendsPage::catchUpWithRoom, Qt::QueuedConnection);
    }
}

void FriendsPage::catchUpWithRoom()
{
    // Cleared before the list is assigned, so that room reported from then on can queue another
    // call.
    m_catchUpAsked = false;
    // Everything is checked again because the call was queued: she may have been let go or the
    // store replaced since.
    if (m_orderWaited && m_held && m_store && !m_assigning && keepsHerByScrolling(caughtUp()))
        assignFriends();
}

bool FriendsPage::isSearching() const
{
    // The blanks are skipped from both ends without copying the text. For " a " the bounds end at
    // 1 and 2, so there is something to search; for two spaces both end at 2 and there is not.
    qsizetype from = 0;
    qsizetype to = m_query.size();
    const auto blank = [](QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t'); };
    while (from < to && blank(m_query.at(from)))
        ++from;
    while (to > from && blank(m_query.at(to - 1)))
        --to;
    return to > from;
}

// Looked up at each use, so a hub context made current after the page was built still counts.
Clock *FriendsPage::clock() const
{
    if (m_clock)
        return m_clock;
    return HubContext::current() ? HubContext::current()->clock : nullptr;
}

void FriendsPage::restartSearch()
{
    // Cancelled before the checks, so that no earlier search stays pending when the store or the
    // clock is missing.
    m_search.cancel();
    auto *c = clock();
    if (!m_store || !c)
        return;
    // Only a text left unchanged for the whole delay reaches the store.
    m_search = c->after(searchDelayMs, [this, text = m_query] {
        if (m_store)
            m_store->search(text);
    }, this);
}

void FriendsPage::update()
{
    refresh(false);
}

// The friend results follow the query at once, while the store's own search waits for the delay;
// its answer comes back through searchResultsChanged and another refresh.
void FriendsPage::refresh(bool asked)
{
    if (!m_store) {
        emit changed();
        return;
    }
    const auto &favorites = m_store->favorites();
    assignFriends(asked);
    m_strip.assign(FriendOrder::strip(m_store->onlineFriends(), favorites));
    // The results are built only while they show.
    const bool searching = isSearching();
    m_friendResults.assign(searching ? m_store->friendResults(m_query).mid(0, friendResultsShown) : QList<Friend>());
    m_peopleResults.assign(searching ? m_store->peopleResults(m_query) : QList<Person>());
    QList<Person> suggestions;
    for (const auto &p : m_store->suggestions()) {
        if (!m_hiddenSuggestions.contains(p.id))
            suggestions.append(p);
    }
    m_suggestions.assign(suggestions);
    m_feedPreview.assign(m_store->feed().mid(0, activityPreview));
    m_feed.assign(m_store->feed());
    // Emitted after the lists are filled, since noResults reads their row counts.
    emit changed();
}

void FriendsPage::assignFriends(bool asked)
{
    if (!m_store)
        return;
    const auto shown = caughtUp();
    // A filter the reader asked for skips this check and applies even if the held row moves.
    if (m_held && !asked && !keepsHerByScrolling(shown)) {
        assignInWaitingOrder();
        return;
    }
    m_orderWaited = false;
    // The filter may leave her out of the new list, and then no row is named as the one to stay.
    const bool held = m_held && std::any_of(shown.cbegin(), shown.cend(), [&](const Friend &f) {
        return f.id == m_held->order.id;
    });
    // Set around the assignment because the row changes can reach setHeld and catchUpWithRoom,
    // which must not assign again meanwhile.
    m_assigning = true;
    m_friends.assign(shown, held ? m_held->order.id : QString());
    m_assigning = false;
}

QList<Friend> FriendsPage::caughtUp() const
{
    // Both are copies, so putting the held friend back as she was does not touch the store.
    auto friends = m_store->friends();
    auto favorites = m_store->favorites();
    const auto held = m_held ? std::find_if(friends.begin(), friends.end(), [&](const Friend &f) {
        return f.id == m_held->order.id;
    }) : friends.end();
    // The held friend is placed as she was, among the others as they are,
    // and shown as she is.
    std::optional<Friend> now;
    // Her earlier record goes into the list and her present one is set aside. If she was a
    // favorite when held and has been unmarked since, her id goes back into the copied set, so she
    // is still placed as a favorite.
    if (held != friends.end()) {
        now = std::exchange(*held, m_held->order);
        if (m_held->favorite)
            favorites.insert(now->id);
        else
            favorites.remove(now->id);
    }
    auto shown = FriendOrder::visible(friends, m_filter, favorites);
    // The order is settled by now, so her present record can take its place without moving the
    // row.
    if (now) {
        for (auto &f : shown) {
            if (f.id == now->id)
                f = *now;
        }
    }
    return shown;
}

// If she has no row now or gets none in the new order, there is nothing to keep in place and the
// answer is true.
bool FriendsPage::keepsHerByScrolling(const QList<Friend> &shown) const
{
    const int from = m_friends.indexOf(m_held->order.id);
    const auto to = std::find_if(shown.cbegin(), shown.cend(), [&](const Friend &f) { return f.id == m_held->order.id; });
    if (from < 0 || to == shown.cend())
        return true;
    // A row that comes or goes above her, or passes her, moves her by a row;
    // rows that come or go anywhere change how far the page can scroll down.
    const qreal moves = qreal(to - shown.cbegin() - from) * m_rowPitch;
    const qreal grows = qreal(shown.size() - m_friends.rowCount()) * m_rowPitch;
    // With rows 60 high, going from row 4 to row 6 moves her by 120. If the page can scroll down
    // 100, that is too far, unless one more row in the list adds 60 and makes it 160. The half
    // unit on each side absorbs rounding.
    return moves >= -m_roomUp - 0.5 && moves <= m_roomDown + grows + 0.5;
}

// Called only when keepsHerByScrolling refused, which means that she is both in the rows and in
// the new order.
void FriendsPage::assignInWaitingOrder()
{
    QHash<QString, Friend> now;
    for (const auto &f : m_store->friends())
        now.insert(f.id, f);
    QList<Friend> shown;
    QSet<QString> kept;
    // Rows A, B, C with B no longer a friend and D new become A, C, D. A friend who stopped
    // matching the filter keeps her row until the order catches up.
    for (const auto &key : m_friends.keys()) {
        if (const auto f = now.constFind(key); f != now.cend()) {
            shown.append(*f);
            kept.insert(key);
        }
    }
    for (const auto &f : FriendOrder::visible(m_store->friends(), m_filter, m_store->favorites())) {
        if (!kept.contains(f.id))
            shown.append(f);
    }
    m_orderWaited = true;
    m_assigning = true;
    m_friends.assign(shown, m_held->order.id);
    m_assigning = false;
}

void FriendsPage::hideSuggestion(const QString &userId)
{
    m_hiddenSuggestions.insert(userId);
    update();
}

QString FriendsPage::subtitle() const
{
    return m_store ? FriendTexts::subtitle(int(m_store->friends().size()), onlineCount()) : QString();
}

// Keyed by filter name, and empty without a store.
QVariantMap FriendsPage::counts() const
{
    QVariantMap out;
    if (!m_store)
        return out;
    const auto counts = FriendOrder::counts(m_store->friends(), m_store->favorites());
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        out.insert(FriendOrder::nameOf(it.key()), it.value());
    return out;
}

bool FriendsPage::hasFriends() const
{
    return m_store && !m_store->friends().isEmpty();
}

int FriendsPage::onlineCount() const
{
    return m_store ? int(m_store->onlineFriends().size()) : 0;
}

// Three entries fit the preview, so this turns true from the fourth.
bool FriendsPage::showsAllFeed() const
{
    return m_store && m_store->feed().size() > activityPreview;
}

// Also true while no search is on, because refresh empties both lists then.
bool FriendsPage::noResults() const
{
    return m_friendResults.rowCount() == 0 && m_peopleResults.rowCount() == 0;
}

// Sent requests alone are enough to show the banner; bannerReceived tells whether there are
// received ones.
bool FriendsPage::bannerShown() const
{
    return m_store && (m_store->requestCount() > 0 || !m_store->sentRequests().isEmpty());
}

bool FriendsPage::bannerReceived() const
{
    return m_store && m_store->requestCount() >= 1;
}

QString FriendsPage::bannerLine() const
{
    if (!m_store)
        return {};
    QStringList names;
    for (const auto &r : m_store->requests())
        names.append(r.name);
    return FriendTexts::bannerLine(m_store->requestCount(), names, int(m_store->sentRequests().size()));
}

QString FriendsPage::badgeText() const
{
    return m_store ? FriendTexts::badgeText(m_store->requestCount()) : QString();
}

// At most the first three names, in the store's order.
QStringList FriendsPage::bannerNames() const
{
    QStringList names;
    if (!m_store)
        return names;
    for (const auto &r : m_store->requests().mid(0, 3))
        names.append(r.name);
    return names;
}

int FriendsPage::stackWidth() const
{
    return FriendTexts::avatarStackWidth(m_store ? int(m_store->requests().size()) : 0);
}

} // namespace velmorra

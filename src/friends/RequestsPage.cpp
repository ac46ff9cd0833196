/*
 * Feeds two tabs of friend requests from the lists a store holds. Store signals, tab changes and
 * query changes end in update(), which refilters both lists into the row models and then emits
 * changed for the derived properties. Setting a store takes a snapshot of its pending requests and
 * starts a load; requestsMoved() compares later lists with that snapshot to decide on a reload.
 */
#include "friends/RequestsPage.h"

#include "friends/FriendTexts.h"
#include "games/GamesStore.h"

namespace velmorra {

RequestsPage::RequestsPage(QObject *parent) : QObject(parent) {}

void RequestsPage::setStore(GamesStore *store)
{
    if (store == m_store || !store)
        return;
    m_store = store;
    m_tab = FriendTexts::firstRequestsTab(store->requestCount(), int(store->sentRequests().size()));
    m_lastRequests = store->requests();
    connect(store, &GamesStore::receivedRequestsChanged, this, &RequestsPage::update);
    connect(store, &GamesStore::outgoingRequestsChanged, this, &RequestsPage::update);
    connect(store, &GamesStore::requestsChanged, this, &RequestsPage::requestsMoved);
    // The pointers are parameters, not captures: parameters are copied into the coroutine's frame,
    // while the temporary lambda is gone once this statement ends. After the wait, the QPointer
    // tells whether the page still lives.
    [](QPointer<RequestsPage> self, QPointer<GamesStore> store) -> QCoro::Task<> {
        co_await store->loadRequests();
        if (self && !self->m_loaded) {
            self->m_loaded = true;
            emit self->loadedChanged();
            // `loading` notifies through changed, so loadedChanged alone would leave its bindings
            // stale.
            self->update();
        }
    }(this, store);
    update();
    emit storeChanged();
    emit tabChanged();
}

void RequestsPage::requestsMoved()
{
    // The store republishes unchanged lists too; only a change reloads.
    if (!m_store || m_store->requests() == m_lastRequests)
        return;
    // Recorded before the load, so that a signal bringing this same list again stops at the
    // comparison above.
    m_lastRequests = m_store->requests();
    m_store->loadRequests();
}

void RequestsPage::setTab(int tab)
{
    if (tab == m_tab || tab < 0 || tab > 1)
        return;
    m_tab = tab;
    update();
    emit tabChanged();
}

void RequestsPage::setQuery(const QString &query)
{
    if (query == m_query)
        return;
    m_query = query;
    update();
    emit queryChanged();
}

bool RequestsPage::showsSearch() const
{
    if (!m_store)
        return false;
    // Counts the unfiltered list, or typing would hide the field: 7 requests filtered down to 2
    // still show it, 6 requests do not.
    const auto &list = m_tab == 0 ? m_store->receivedRequests() : m_store->outgoingRequests();
    return list.size() >= searchFrom;
}

QString RequestsPage::activeQuery() const
{
    return showsSearch() ? m_query : QString();
}

bool RequestsPage::showsMenu() const
{
    return m_tab == 0 && receivedCount() >= 2;
}

bool RequestsPage::loading() const
{
    return !m_loaded && m_store && m_store->receivedRequests().isEmpty() && m_store->outgoingRequests().isEmpty();
}

int RequestsPage::receivedCount() const
{
    return m_store ? int(m_store->receivedRequests().size()) : 0;
}

QString RequestsPage::receivedTitle() const
{
    return QStringLiteral("Reçues · ") + QString::number(receivedCount());
}

QString RequestsPage::sentTitle() const
{
    return QStringLiteral("Envoyées · ") + QString::number(m_store ? m_store->outgoingRequests().size() : 0);
}

QString RequestsPage::emptyText() const
{
    return FriendTexts::emptyRequests(m_tab, activeQuery());
}

void RequestsPage::update()
{
    if (m_store) {
        const QString q = activeQuery();
        m_received.assign(FriendTexts::filterRequests(m_store->receivedRequests(), q));
        m_sent.assign(FriendTexts::filterRequests(m_store->outgoingRequests(), q));
    }
    emit changed();
}

QString RequestsPage::detail(const QVariant &request, const QDateTime &now) const
{
    return FriendTexts::requestDetail(request.value<FriendRequest>(), now);
}

QString RequestsPage::sentLine(const QVariant &request, const QDateTime &now) const
{
    return FriendTexts::sentLine(request.value<FriendRequest>(), now);
}

void RequestsPage::declineAll()
{
    if (m_store)
        m_store->declineAll();
}

} // namespace velmorra

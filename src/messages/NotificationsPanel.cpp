/*
 * Carries one showing of the sheet from shown through run to markRead. m_running spans that whole
 * path and blocks a second start; m_closed tells run that the sheet closed during the refresh.
 */
#include "messages/NotificationsPanel.h"

#include "hub/HubContext.h"

namespace velmorra {

NotificationsPanel::NotificationsPanel(QObject *parent) : QObject(parent) {}

NotificationsPanel::~NotificationsPanel()
{
    // Covers a panel destroyed without a close: a pending wait ends with the marking done now.
    closed();
}

void NotificationsPanel::setStore(GamesStore *store)
{
    if (store == m_store)
        return;
    m_store = store;
    emit storeChanged();
}

Clock *NotificationsPanel::clock() const
{
    if (m_clock)
        return m_clock;
    auto *context = HubContext::current();
    return context ? context->clock : nullptr;
}

void NotificationsPanel::shown()
{
    if (m_running || !m_store)
        return;
    m_running = true;
    m_closed = false;
    run();
}

void NotificationsPanel::closed()
{
    if (!m_running || m_closed)
        return;
    m_closed = true;
    // With no wait active the refresh is still under way, and run does the marking when it
    // returns.
    if (m_wait.isActive()) {
        m_wait.cancel();
        markRead();
    }
}

QCoro::Task<> NotificationsPanel::run()
{
    // Either may go during the refresh; the store needs its own pointer, as m_store goes with the
    // panel.
    QPointer self(this);
    QPointer store = m_store;
    co_await store->refreshNotifications();
    if (!self) {
        // The sheet went away during the refresh: its close marks read now.
        if (store)
            store->markNotificationsRead();
        co_return;
    }
    auto *c = clock();
    if (m_closed || !c) {
        markRead();
        co_return;
    }
    m_wait = c->after(markReadAfterMs, [this] { markRead(); }, this);
}

void NotificationsPanel::markRead()
{
    // Cleared even when the store is gone, so that a later showing can start.
    m_running = false;
    if (m_store)
        m_store->markNotificationsRead();
}

} // namespace velmorra

#include "hub/GamesStoreHost.h"

#include "hub/HubContext.h"

#include <QQmlEngine>

namespace velmorra {

GamesStoreHost::GamesStoreHost(QObject *parent) : QObject(parent)
{
    const HubContext *c = HubContext::current();
    if (!c || !c->api || !c->token || !c->defaults || !c->clock)
        return;
    m_store = std::make_unique<GamesStore>(*c->api, *c->token, *c->defaults, *c->clock, c->services);
    QQmlEngine::setObjectOwnership(m_store.get(), QQmlEngine::CppOwnership);
}

// The universe goes with its store: what its screens held is given back.
GamesStoreHost::~GamesStoreHost()
{
    if (!m_store)
        return;
    m_store.reset();
    if (const HubContext *c = HubContext::current(); c && c->services.releaseMemory)
        c->services.releaseMemory();
}

} // namespace velmorra

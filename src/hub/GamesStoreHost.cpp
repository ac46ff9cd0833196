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

GamesStoreHost::~GamesStoreHost() = default;

} // namespace velmorra

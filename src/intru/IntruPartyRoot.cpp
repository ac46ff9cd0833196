/*
 * Owns the party and shows it to QML as a plain pointer. `start` and `newTable` both go through
 * `replaceGame`, which publishes the new pointer before it schedules the old party's deletion.
 * `close` only clears the store's session; the party stays until it is replaced or this object
 * dies.
 */
#include "intru/IntruPartyRoot.h"

#include "core/Haptics.h"
#include "games/GamesStore.h"
#include "intru/IntruPartyContext.h"
#include "intru/IntruPartyGame.h"
#include "intru/IntruPartySetupModel.h"

#include <QQmlEngine>

namespace velmorra {

// The current context is dereferenced and kept by reference, so it must exist before QML builds
// this object and outlive it.
IntruPartyRoot::IntruPartyRoot(QObject *parent) : IntruPartyRoot(*IntruPartyContext::current(), parent) {}

IntruPartyRoot::IntruPartyRoot(const IntruPartyContext &context, QObject *parent)
    : QObject(parent), m_context(context)
{
}

IntruPartyRoot::~IntruPartyRoot()
{
    // Screens bound to the party may still be torn down after this object.
    if (m_game)
        m_game->deleteLater();
}

void IntruPartyRoot::setStore(GamesStore *store)
{
    if (store == m_store)
        return;
    m_store = store;
    emit storeChanged();
}

void IntruPartyRoot::start(IntruPartySetupModel *setup)
{
    if (!setup)
        return;
    auto game = IntruPartyGame::create(setup->resolvedNames(), setup->settings(),
                                       {*m_context.defaults, *m_context.haptics, *m_context.clock, *m_context.random});
    // When no party can be made, the current one stays and no success feedback plays.
    if (!game)
        return;
    m_context.haptics->feedback(Feedback::notificationSuccess);
    // Keeps the QML engine from garbage-collecting a parentless object that this class deletes
    // itself.
    QQmlEngine::setObjectOwnership(game.get(), QQmlEngine::CppOwnership);
    replaceGame(game.release());
}

void IntruPartyRoot::newTable()
{
    replaceGame(nullptr);
}

void IntruPartyRoot::close()
{
    if (m_store)
        m_store->setSession(std::nullopt);
}

void IntruPartyRoot::replaceGame(IntruPartyGame *game)
{
    IntruPartyGame *old = m_game;
    m_game = game;
    emit gameChanged();
    // The screens let go of the old party on the change; it goes after them.
    if (old)
        old->deleteLater();
}

} // namespace velmorra

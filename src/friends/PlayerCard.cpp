/*
 * Holds one player and carries out the actions of the card. New values, whether from QML or from
 * the server by way of refresh, go through setTarget, which emits the signals that the derived
 * lines depend on. Whether a request was sent is read from the store instead, so it follows the
 * store's own signal. Actions that navigate are left to the clock with a copy of the id, so they
 * do not need the card to outlive the delay.
 */
#include "friends/PlayerCard.h"

#include "core/Clock.h"
#include "core/Haptics.h"
#include "core/MinuteTick.h"
#include "friends/FriendTexts.h"
#include "games/GamesStore.h"
#include "hub/HubContext.h"
#include "shell/ShellContext.h"

#include <QPointer>

namespace velmorra {

PlayerCard::PlayerCard(QObject *parent) : QObject(parent) {}

void PlayerCard::setStore(GamesStore *store)
{
    if (store == m_store)
        return;
    if (m_store)
        m_store->disconnect(this);
    m_store = store;
    if (m_store)
        connect(m_store, &GamesStore::sentRequestsChanged, this, &PlayerCard::sentChanged);
    emit storeChanged();
    // The answer of sent() depends on the store as well as on the target.
    emit sentChanged();
}

void PlayerCard::setTarget(const ProfileTarget &target)
{
    if (target == m_target)
        return;
    m_target = target;
    // This runs for each new target, and without UniqueConnection the connections would pile up
    // and emit statusChanged several times a tick.
    if (auto *c = clock())
        connect(MinuteTick::of(c), &MinuteTick::ticked, this, &PlayerCard::statusChanged, Qt::UniqueConnection);
    emit targetChanged();
    emit statusChanged();
    emit sentChanged();
}

void PlayerCard::setTargetValue(const QVariant &target)
{
    // A value of another type is ignored, since converting it would give an empty target and blank
    // the card.
    if (target.metaType() == QMetaType::fromType<ProfileTarget>())
        setTarget(target.value<ProfileTarget>());
}

Clock *PlayerCard::clock() const
{
    if (m_clock)
        return m_clock;
    return HubContext::current() ? HubContext::current()->clock : nullptr;
}

Haptics *PlayerCard::haptics() const
{
    if (m_haptics)
        return m_haptics;
    return ShellContext::current() ? ShellContext::current()->haptics : nullptr;
}

QString PlayerCard::handleLine() const
{
    return FriendTexts::handle(m_target.name) + QStringLiteral(" · Niveau ") + QString::number(m_target.level);
}

// Without a clock the time is the system's, in UTC.
QString PlayerCard::statusText() const
{
    if (!m_target.status)
        return {};
    auto *c = clock();
    return FriendTexts::status(*m_target.status, c ? c->currentDateTime() : QDateTime::currentDateTimeUtc()).text;
}

QString PlayerCard::statusTone() const
{
    // The tone does not depend on the time.
    return m_target.status ? FriendTexts::status(*m_target.status, QDateTime()).tone : QString();
}

// A status, even an offline one, takes precedence over the friends in common.
QString PlayerCard::mutualText() const
{
    if (m_target.status || m_target.mutual < 1)
        return {};
    return FriendTexts::mutualFriends(m_target.mutual);
}

// A player without a status does not count as online.
bool PlayerCard::showsOnline() const
{
    return m_target.status && m_target.status->kind != FriendStatus::Kind::offline;
}

QString PlayerCard::rateText() const
{
    return QString::number(FriendTexts::winRate(m_target.games, m_target.wins)) + QStringLiteral(" %");
}

QString PlayerCard::favoriteTitle() const
{
    return m_target.favorite ? m_target.favorite->title : QString();
}

QString PlayerCard::favoriteSymbol() const
{
    return m_target.favorite ? m_target.favorite->symbol : QString();
}

bool PlayerCard::sent() const
{
    return m_store && m_store->sentRequests().contains(m_target.id);
}

QStringList PlayerCard::reportReasons()
{
    return {QStringLiteral("Propos insultants"), QStringLiteral("Triche"), QStringLiteral("Pseudo inapproprié"),
            QStringLiteral("Spam")};
}

void PlayerCard::refresh()
{
    if (!m_store)
        return;
    // The lambda is gone once this statement ends, but the coroutine may still be waiting. What it
    // needs is therefore passed as parameters, which are copied into its frame, and not captured.
    [](QPointer<PlayerCard> self, QPointer<GamesStore> store, QString id) -> QCoro::Task<> {
        auto fresh = co_await store->profile(id);
        // During the wait the card may have been destroyed or given another player, or the request
        // may have brought nothing; the reply is then dropped.
        if (!self || !fresh || self->m_target.id != id)
            co_return;
        if (!fresh->status)
            fresh->status = self->m_target.status;
        self->setTarget(*fresh);
    }(this, m_store, m_target.id);
}

void PlayerCard::message()
{
    auto *c = clock();
    if (!m_store || !c)
        return;
    QPointer<GamesStore> store = m_store;
    c->after(messageDelayMs, [store, id = m_target.id] {
        // The path is set before the tab changes, so the conversation is already chosen when the
        // messages show.
        store->setMessagesPath({id});
        store->setTab(GamesTab::messages);
    }, store);
}

void PlayerCard::playTogether()
{
    if (auto *h = haptics())
        h->feedback(Feedback::impactMedium);
    auto *c = clock();
    if (!m_store || !c)
        return;
    // The invite goes out at once and only the sheet waits. As the call is a toggle, a friend
    // already invited is skipped, or her invite would be withdrawn. For a player who is not a
    // friend, only the sheet opens.
    if (const auto f = m_store->friendWithId(m_target.id); f && !f->isInvited)
        m_store->toggleInvite(f->id);
    QPointer<GamesStore> store = m_store;
    // The featured game is read when the delay ends, not when the button is pressed.
    c->after(playDelayMs, [store] { store->setSheet(GamesSheet::createRoom(store->featuredGame())); }, store);
}

void PlayerCard::toggleRequest()
{
    // The feedback comes first and does not depend on there being a store.
    if (auto *h = haptics())
        h->feedback(Feedback::notificationSuccess);
    if (m_store)
        m_store->toggleRequest(m_target.id);
}

void PlayerCard::remove()
{
    if (m_store)
        m_store->removeFriend(m_target.id, m_target.name);
}

void PlayerCard::block()
{
    if (m_store)
        m_store->block(m_target.id, m_target.name);
}

void PlayerCard::report(const QString &reason)
{
    if (m_store)
        m_store->report(m_target.id, m_target.name, reason);
}

} // namespace velmorra

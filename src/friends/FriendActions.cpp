/*
 * Forwards the friends screens' controls to the store, with haptic feedback on the way. The
 * feedback comes before the store call and does not depend on it, so a control is felt even when
 * no store is set. select has feedback alone, and message has a store call alone. targetOf stands
 * apart: it converts a record held by a screen into a ProfileTarget and asks the store only
 * whether the person is a friend.
 */
#include "friends/FriendActions.h"

#include "core/Haptics.h"
#include "games/GamesStore.h"
#include "shell/ShellContext.h"

namespace velmorra {

FriendActions::FriendActions(QObject *parent) : QObject(parent) {}

void FriendActions::setStore(GamesStore *store)
{
    if (store == m_store)
        return;
    m_store = store;
    emit storeChanged();
}

Haptics *FriendActions::haptics() const
{
    // Haptics set explicitly win over the shell context's, which are looked up at each call. The
    // explicit ones are held by a plain pointer, so they must outlive this object or be replaced
    // first.
    if (m_haptics)
        return m_haptics;
    return ShellContext::current() ? ShellContext::current()->haptics : nullptr;
}

void FriendActions::feel(Feedback kind)
{
    if (auto *h = haptics())
        h->feedback(kind);
}

void FriendActions::select()
{
    feel(Feedback::selection);
}

void FriendActions::toggleRequest(const QString &userId)
{
    feel(Feedback::impactLight);
    if (m_store)
        m_store->toggleRequest(userId);
}

void FriendActions::toggleInvite(const QString &friendId)
{
    feel(Feedback::impactLight);
    if (m_store)
        m_store->toggleInvite(friendId);
}

void FriendActions::toggleFavorite(const QString &friendId)
{
    feel(Feedback::selection);
    if (m_store)
        m_store->toggleFavorite(friendId);
}

void FriendActions::toggleReaction(const QString &feedId)
{
    feel(Feedback::impactLight);
    if (m_store)
        m_store->toggleReaction(feedId);
}

void FriendActions::accept(const QString &userId)
{
    feel(Feedback::notificationSuccess);
    if (m_store)
        m_store->acceptRequest(userId);
}

void FriendActions::decline(const QString &userId)
{
    feel(Feedback::notificationSuccess);
    if (m_store)
        m_store->declineRequest(userId);
}

void FriendActions::cancelRequest(const QString &userId)
{
    feel(Feedback::impactLight);
    if (m_store)
        m_store->cancelRequestTo(userId);
}

void FriendActions::goToFacebookLink()
{
    feel(Feedback::selection);
    if (m_store)
        m_store->goToFacebookLink();
}

void FriendActions::message(const QString &friendId)
{
    if (!m_store)
        return;
    // The path is set before the tab, so the conversation is already chosen when the tab switches.
    m_store->setMessagesPath({friendId});
    m_store->setTab(GamesTab::messages);
}

QVariant FriendActions::targetOf(const QVariant &record) const
{
    ProfileTarget t;
    // Stays 1 for a Person or a FriendRequest, since just the Friend branch copies a level.
    t.level = 1;
    if (record.metaType() == QMetaType::fromType<Friend>()) {
        const auto f = record.value<Friend>();
        t.id = f.id;
        t.name = f.name;
        t.isFriend = true;
        t.status = f.status;
        t.level = f.level;
        // Returns early because a Friend record settles isFriend without asking the store.
        return QVariant::fromValue(t);
    }
    if (record.metaType() == QMetaType::fromType<Person>()) {
        const auto p = record.value<Person>();
        t.id = p.id;
        t.name = p.name;
        t.mutual = p.mutual;
    } else if (record.metaType() == QMetaType::fromType<FriendRequest>()) {
        const auto r = record.value<FriendRequest>();
        t.id = r.id;
        t.name = r.name;
        t.mutual = r.mutual;
    } else {
        // The type must match exactly; anything else, an empty variant included, gives an invalid
        // QVariant.
        return {};
    }
    // Reads false when there is no store.
    t.isFriend = m_store && m_store->isFriend(t.id);
    return QVariant::fromValue(t);
}

} // namespace velmorra

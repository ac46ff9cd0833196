/*
 * Merges the state of a Facebook link and a games store into one panel. Signals from either lead
 * to update, which rebuilds the offers and emits changed, while linked, busy and detail are read
 * from the link when asked. The pulse has its own path, from the store's highlight signal. Without
 * a link the panel reads as unlinked and has nothing to offer.
 */
#include "friends/FacebookPanel.h"

#include "friends/FriendTexts.h"
#include "friends/FriendsContext.h"
#include "games/GamesStore.h"
#include "net/FacebookLink.h"

namespace velmorra {

FacebookPanel::FacebookPanel(QObject *parent) : QObject(parent)
{
    // Attaching does not fill the offers; they wait for the next update.
    if (FriendsContext::current())
        attach(FriendsContext::current()->facebook);
}

void FacebookPanel::setLink(FacebookLink *link)
{
    // Otherwise the old link's signals would keep triggering updates here.
    if (m_link)
        QObject::disconnect(m_link, nullptr, this, nullptr);
    attach(link);
    update();
}

void FacebookPanel::attach(FacebookLink *link)
{
    m_link = link;
    if (!link)
        return;
    connect(link, &FacebookLink::linkedChanged, this, &FacebookPanel::update);
    connect(link, &FacebookLink::friendsChanged, this, &FacebookPanel::update);
    connect(link, &FacebookLink::busyChanged, this, &FacebookPanel::update);
}

void FacebookPanel::setStore(GamesStore *store)
{
    if (store == m_store)
        return;
    if (m_store)
        m_store->disconnect(this);
    m_store = store;
    if (m_store) {
        connect(m_store, &GamesStore::friendsChanged, this, &FacebookPanel::update);
        connect(m_store, &GamesStore::blockedChanged, this, &FacebookPanel::update);
        connect(m_store, &GamesStore::highlightFacebookChanged, this, [this] {
            const bool on = m_store->highlightFacebook();
            // The signal may come without a change, so the last value seen decides whether to
            // emit.
            if (on == m_pulse)
                return;
            m_pulse = on;
            emit pulseChanged();
        });
    }
    update();
    emit storeChanged();
}

bool FacebookPanel::linked() const
{
    return m_link && m_link->linked();
}

bool FacebookPanel::busy() const
{
    return m_link && m_link->busy();
}

QString FacebookPanel::detail() const
{
    return FriendTexts::facebookDetail(busy(), linked(), m_link ? int(m_link->friends().size()) : 0);
}

void FacebookPanel::update()
{
    QList<Person> people;
    if (m_link) {
        for (const auto &f : m_link->friends())
            people.append({f.id, f.name, f.mutual});
    }
    // Without a store there is nothing to filter against, and the link's friends are offered as
    // they come.
    if (m_store)
        people = FriendTexts::facebookOffers(people, m_store->friends(), m_store->blocked());
    m_offers.assign(people);
    emit changed();
}

void FacebookPanel::load()
{
    if (m_link)
        m_link->load();
}

void FacebookPanel::relink()
{
    // Goes through the store rather than the link, unlike load and unlink.
    if (m_store)
        m_store->connectFacebook();
}

void FacebookPanel::unlink()
{
    if (m_link)
        m_link->disconnect();
}

} // namespace velmorra

/*
 * Combines the store's conversations, friends, unread counts and typing state with the search text
 * and the unread filter into three lists: conversations, online friends and new chats. The
 * connected store signals and the setters all lead to `update()`, which refills the lists, raises
 * the revision and emits `changed`. The other getters compute their value from the store when
 * called, so views depend on that signal to read them again. Without a store they fall back to
 * empty lists or zero counts.
 */
#include "messages/ConversationsPage.h"

#include "messages/ConversationFilter.h"
#include "messages/MessageTexts.h"

namespace velmorra {

ConversationsPage::ConversationsPage(QObject *parent) : QObject(parent) {}

void ConversationsPage::setStore(GamesStore *store)
{
    if (store == m_store)
        return;
    // Without this the previous store would go on triggering updates here after being replaced.
    if (m_store)
        m_store->disconnect(this);
    m_store = store;
    if (m_store) {
        // The braced list has to deduce a single pointer type, so a signal added here needs the
        // same signature as the others.
        for (auto signal : {&GamesStore::conversationsChanged, &GamesStore::unreadChanged, &GamesStore::friendsChanged,
                            &GamesStore::typingChanged, &GamesStore::blockedChanged})
            connect(m_store, signal, this, &ConversationsPage::update);
    }
    // Runs for a null store too, which empties the lists; it comes before `storeChanged` so that
    // handlers of that signal find the new contents.
    update();
    emit storeChanged();
}

void ConversationsPage::setQuery(const QString &query)
{
    if (query == m_query)
        return;
    m_query = query;
    update();
    emit queryChanged();
}

void ConversationsPage::setUnreadOnly(bool on)
{
    if (on == m_unreadOnly)
        return;
    m_unreadOnly = on;
    update();
    emit unreadOnlyChanged();
}

bool ConversationsPage::isSearching() const
{
    return ConversationFilter::isSearching(m_query);
}

QStringList ConversationsPage::shownIds() const
{
    if (!m_store)
        return {};
    return ConversationFilter::shown(m_store->conversationIDs(), m_store->unread(), m_query, m_unreadOnly,
                                     [this](const QString &id) { return m_store->name(id); });
}

QString ConversationsPage::subtitle() const
{
    return MessageTexts::subtitle(m_store ? m_store->totalUnread() : 0);
}

QString ConversationsPage::unreadChip() const
{
    return m_store ? MessageTexts::unreadChip(m_store->totalUnread(), int(m_store->unread().size()))
                   : MessageTexts::unreadChip(0, 0);
}

bool ConversationsPage::showsEmptyState() const
{
    // A search without results is not the empty state; `listText()` covers that case.
    return !isSearching() && (!m_store || m_store->conversationIDs().isEmpty());
}

QString ConversationsPage::listText() const
{
    // Outside a search only the unread filter can hide existing conversations, which is why the
    // second text says that everything is read.
    return isSearching() ? MessageTexts::noConversationFor(m_query, m_unreadOnly)
                         : QStringLiteral("Tout est lu. Bien joué.");
}

QVariantMap ConversationsPage::row(const QString &friendId) const
{
    if (!m_store)
        return {};
    // An unknown id yields an empty thread, hence an empty preview and an invalid date below.
    const auto thread = m_store->conversations().value(friendId);
    const auto f = m_store->friendWithId(friendId);
    return {
        {QStringLiteral("name"), m_store->name(friendId)},
        {QStringLiteral("preview"), thread.isEmpty() ? QString() : thread.last().preview()},
        {QStringLiteral("date"), thread.isEmpty() ? QVariant() : QVariant(thread.last().date)},
        {QStringLiteral("unread"), m_store->unread().value(friendId)},
        {QStringLiteral("typing"), m_store->typing().contains(friendId)},
        {QStringLiteral("online"), f && f->status.kind != FriendStatus::Kind::offline},
    };
}

QVariantList ConversationsPage::newMessageFriends(const QString &query) const
{
    QVariantList out;
    if (!m_store)
        return out;
    for (const auto &f : ConversationFilter::newMessageOrder(m_store->friendResults(query)))
        out.append(QVariant::fromValue(f));
    return out;
}

void ConversationsPage::openChat(const QString &friendId)
{
    if (!m_store)
        return;
    // Replaces the whole path, dropping chats opened before, and is set first so that the path is
    // in place when the tab changes.
    m_store->setMessagesPath({friendId});
    m_store->setTab(GamesTab::messages);
}

void ConversationsPage::update()
{
    QList<ConversationEntry> rows;
    for (const auto &id : shownIds())
        rows.append({id, row(id)});
    m_conversations.assign(rows);
    // The strip of online friends is emptied while a search runs.
    m_strip.assign(m_store && !isSearching() ? m_store->onlineFriends() : QList<Friend>());
    m_newChats.assign(m_store ? ConversationFilter::newChats(m_query, m_store->friendResults(m_query),
                                                             m_store->conversationIDs())
                              : QList<Friend>());
    // Rises on each update, even when the lists come out equal, so a binding that reads it is
    // evaluated again.
    ++m_revision;
    emit changed();
}

} // namespace velmorra

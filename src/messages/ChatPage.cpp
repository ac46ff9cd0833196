/*
 * Presents one friend's conversation from a GamesStore and passes the user's actions back to it.
 * The store and m_friendId choose the thread; store signals lead to update(), which refills the
 * message model and compares count and typing state with the last ones seen to decide on scrolling
 * and read marks. Sight is followed separately: appear() arms it, and followSight() marks the chat
 * read when it comes on screen. Clock and defaults come from the page's own members if set,
 * otherwise from the hub context, and either may be null.
 */
#include "messages/ChatPage.h"

#include "core/Clock.h"
#include "core/Defaults.h"
#include "core/MinuteTick.h"
#include "core/SettingKey.h"
#include "games/GameMode.h"
#include "hub/HubContext.h"
#include "messages/MessageTexts.h"

#include <QTextBoundaryFinder>

namespace velmorra {

namespace {

// Counts what a reader sees as characters: an emoji made of several code units counts once. Empty
// text gives 0, as toNextBoundary() returns -1 at the end.
int graphemes(const QString &text)
{
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    int count = 0;
    while (finder.toNextBoundary() > 0)
        ++count;
    return count;
}

} // namespace

ChatPage::ChatPage(QObject *parent) : QObject(parent) {}

void ChatPage::setStore(GamesStore *store)
{
    if (store == m_store)
        return;
    // Without this, signals of the former store would go on updating the page.
    if (m_store)
        m_store->disconnect(this);
    m_store = store;
    if (m_store) {
        for (auto signal : {&GamesStore::conversationsChanged, &GamesStore::friendsChanged, &GamesStore::typingChanged})
            connect(m_store, signal, this, &ChatPage::update);
        connect(m_store, &GamesStore::sendFailed, this, &ChatPage::onSendFailed);
        for (auto signal : {&GamesStore::tabChanged, &GamesStore::messagesPathChanged, &GamesStore::messagesSeenChanged})
            connect(m_store, signal, this, &ChatPage::followSight);
        connect(m_store, &GamesStore::unreadChanged, this, &ChatPage::onUnreadChanged);
        // The minute tick is not the store's, so the disconnect above leaves it in place;
        // UniqueConnection keeps a second store from doubling it.
        if (auto *c = clock())
            connect(MinuteTick::of(c), &MinuteTick::ticked, this, &ChatPage::timesChanged, Qt::UniqueConnection);
    }
    // Both are taken from the new thread before update(), so that switching does not look like a
    // new message or a change in typing and causes no scroll.
    m_count = thread().size();
    m_wasTyping = typing();
    // Nobody has set defaults, so this only connects to those of the hub context, if there are
    // any.
    if (!m_defaults)
        setDefaults(defaults());
    update();
    followSight();
    emit storeChanged();
}

void ChatPage::setFriendId(const QString &id)
{
    if (id == m_friendId)
        return;
    m_friendId = id;
    // As in setStore(), the new thread's state becomes the baseline before update() compares.
    m_count = thread().size();
    m_wasTyping = typing();
    update();
    followSight();
    emit friendIdChanged();
}

void ChatPage::setDefaults(Defaults *defaults)
{
    if (m_defaults)
        m_defaults->disconnect(this);
    m_defaults = defaults;
    // The parameter hides the method, hence this->. After a null argument the method answers with
    // the hub context's defaults, and those are watched instead.
    if (auto *d = this->defaults()) {
        connect(d, &Defaults::changed, this, [this](const QString &key) {
            if (key == SettingKey::privacyReadReceipts)
                emit changed();
        });
    }
}

Clock *ChatPage::clock() const
{
    if (m_clock)
        return m_clock;
    auto *context = HubContext::current();
    return context ? context->clock : nullptr;
}

Defaults *ChatPage::defaults() const
{
    if (m_defaults)
        return m_defaults;
    auto *context = HubContext::current();
    return context ? context->defaults : nullptr;
}

void ChatPage::setDraft(const QString &draft)
{
    if (draft == m_draft)
        return;
    // Only a longer draft counts as typing; deleting, or swapping one character for another, sends
    // nothing.
    const bool grew = graphemes(draft) > graphemes(m_draft);
    m_draft = draft;
    emit draftChanged();
    auto *c = clock();
    if (!grew || !c || !m_store)
        return;
    const qint64 now = c->elapsed();
    // One signal at most per typingEveryMs, however fast the keys; an unset m_lastTypingSignal
    // lets the first through.
    if (m_lastTypingSignal && now - *m_lastTypingSignal <= typingEveryMs)
        return;
    m_lastTypingSignal = now;
    m_store->notifyTyping(m_friendId);
}

QList<ChatMessage> ChatPage::thread() const
{
    return m_store ? m_store->conversations().value(m_friendId) : QList<ChatMessage>();
}

std::optional<Friend> ChatPage::friendRecord() const
{
    return m_store ? m_store->friendWithId(m_friendId) : std::nullopt;
}

// Walks back from the newest message and stops at the user's own latest. If that one is unread the
// result is empty, even when an earlier one was read: with own messages A (read) and B (unread),
// no id is returned.
QString ChatPage::lastReadId() const
{
    const auto messages = thread();
    for (auto it = messages.crbegin(); it != messages.crend(); ++it) {
        if (it->fromMe)
            return it->readAt ? it->id : QString();
    }
    return {};
}

QString ChatPage::readMarkId() const
{
    auto *d = defaults();
    // Without defaults the receipts count as on.
    const bool receipts = !d || SettingKey::isOn(*d, SettingKey::privacyReadReceipts);
    return receipts ? lastReadId() : QString();
}

bool ChatPage::isFriend() const
{
    return friendRecord().has_value();
}

QString ChatPage::friendName() const
{
    const auto f = friendRecord();
    return f ? f->name : QStringLiteral("Ami");
}

QString ChatPage::avatarName() const
{
    const auto f = friendRecord();
    return f ? f->name : QStringLiteral("?");
}

bool ChatPage::friendOnline() const
{
    const auto f = friendRecord();
    return f && f->status.kind != FriendStatus::Kind::offline;
}

bool ChatPage::typing() const
{
    return m_store && m_store->typing().contains(m_friendId);
}

QString ChatPage::statusText() const
{
    auto *c = clock();
    return MessageTexts::status(friendRecord(), typing(), c ? c->currentDateTime() : QDateTime::currentDateTimeUtc()).text;
}

QString ChatPage::statusTone() const
{
    // The tone does not depend on the time.
    return MessageTexts::status(friendRecord(), typing(), QDateTime()).tone;
}

QString ChatPage::dayLabel() const
{
    const auto messages = thread();
    auto *c = clock();
    const QDateTime now = c ? c->currentDateTime() : QDateTime::currentDateTimeUtc();
    // The label follows the date of the first message in the thread; an empty thread passes no
    // date.
    return MessageTexts::dayLabel(messages.isEmpty() ? std::nullopt : std::optional(messages.first().date), now);
}

// Needs the store and friend id set beforehand, otherwise it does nothing and the page does not
// count as appeared. m_appeared must be true before followSight(), because onScreen() tests it.
void ChatPage::appear()
{
    if (!m_store || m_friendId.isEmpty())
        return;
    m_appeared = true;
    followSight();
    loadHistory();
}

bool ChatPage::onScreen() const
{
    return m_appeared && m_store && m_store->chatOnScreen(m_friendId);
}

// Acts on the change from hidden to shown, not on each signal, so repeated tab or path signals
// send no further read. onScreen() being true also means that m_store is not null.
void ChatPage::followSight()
{
    const bool was = m_onScreen;
    m_onScreen = onScreen();
    if (m_onScreen && !was)
        m_store->markRead(m_friendId);
}

// A count that comes for the chat on screen (a reload that left the server
// before the last read mark reached it) is read at once.
void ChatPage::onUnreadChanged()
{
    if (onScreen() && m_store->unread().contains(m_friendId))
        m_store->markRead(m_friendId);
}

QCoro::Task<> ChatPage::loadHistory()
{
    // A read sent as the chat came on screen covers what the history
    // brings: the server had those messages then, and one that reaches it
    // later comes to the open chat live, where the store marks it read.
    QPointer self(this);
    // A counter, not a flag, because a second load can begin before the first ends. While it is
    // above zero, update() sends no read for a changed count.
    ++m_historyLoads;
    co_await m_store->loadMessages(m_friendId);
    // The page may be gone after the wait, and its counter with it.
    if (self)
        --m_historyLoads;
}

// The draft is cleared at once, without waiting for the outcome; onSendFailed() puts the text back
// if the store reports a failure. m_draft is written directly, so neither step passes through the
// typing signal of setDraft().
void ChatPage::send()
{
    if (!canSend() || !m_store)
        return;
    m_store->send(m_draft, m_friendId);
    m_draft.clear();
    emit draftChanged();
}

// Leaves the draft alone, so half-typed text survives a quick reply.
void ChatPage::sendQuickReply(const QString &text)
{
    if (m_store)
        m_store->send(text, m_friendId);
}

void ChatPage::react(const QString &messageId, const QString &emoji)
{
    if (m_store)
        m_store->react(messageId, emoji, m_friendId);
}

void ChatPage::invite(const QString &gameId)
{
    if (m_store)
        m_store->sendInvite(GameMode::named(gameId), m_friendId);
}

// An invalid QVariant when the id belongs to no friend; otherwise a snapshot that does not follow
// later changes.
QVariant ChatPage::profileTarget() const
{
    const auto f = friendRecord();
    if (!f)
        return {};
    ProfileTarget target;
    target.id = f->id;
    target.name = f->name;
    target.isFriend = true;
    target.status = f->status;
    target.level = f->level;
    return QVariant::fromValue(target);
}

void ChatPage::onSendFailed(const QString &userId, const QString &text)
{
    // The typed text comes back unless the user already started another.
    if (userId != m_friendId || !m_draft.isEmpty())
        return;
    m_draft = text;
    emit draftChanged();
}

// The stored count is replaced before markRead(), so a store signal that came back here during
// that call would not find the same change again. m_wasTyping is replaced last because the scroll
// test still needs the old value.
void ChatPage::update()
{
    const auto messages = thread();
    m_messages.assign(messages);
    emit changed();
    emit timesChanged();
    const bool nowTyping = typing();
    const bool countChanged = messages.size() != m_count;
    m_count = messages.size();
    if (countChanged && m_historyLoads == 0 && onScreen())
        m_store->markRead(m_friendId);
    // Typing that starts or stops scrolls too, and so does a count that changes while history
    // loads.
    if (countChanged || nowTyping != m_wasTyping)
        emit scrollToEnd();
    m_wasTyping = nowTyping;
}

} // namespace velmorra

/*
 * Keeps friends, friend requests, suggestions, blocks, the feed and unread counts in step with the
 * server. refreshSocial is the centre: it replaces these lists from one reply, and the actions
 * that change friendships update the store first and mostly end in it. m_handledRequests links the
 * two sides, holding the ids already accepted or declined so that a reply still listing them can't
 * bring them back. Writes whose result doesn't matter go through fireAndForget; the others keep
 * the exception and act on it after the await.
 */
#include "games/GamesStore.h"

#include "games/WireBodies.h"
#include "games/WireValues.h"
#include "net/Api.h"

#include <QPointer>

#include <algorithm>

namespace velmorra {

QCoro::Task<> GamesStore::refreshSocial()
{
    QPointer self(this);
    // Taken before the request goes out and passed to resolve with each friend's status. Once
    // asked, answered() must follow, so it is also called when no reply came.
    const quint64 asked = m_presence.asked();
    std::optional<Wire::Social> reply;
    try {
        reply = co_await m_api.sendDecodedOrNull(QStringLiteral("GET"), QStringLiteral("social"), std::nullopt,
                                                 token(), &Wire::Social::fromJson);
    } catch (...) {
    }
    if (!self)
        co_return;
    if (!reply) {
        m_presence.answered();
        co_return;
    }
    const Wire::Social social = std::move(*reply);
    const QDateTime now = m_clock.currentDateTime();

    // Holds pointers into m_friends, good only until setFriends replaces that list. No await may
    // come between here and that call.
    QHash<QString, const Friend *> shown;
    for (const auto &f : m_friends)
        shown.insert(f.id, &f);
    QList<Friend> friends;
    for (const auto &dto : social.friends) {
        const Friend *before = shown.value(dto.id);
        // The invited mark is not taken from the reply: it is carried over from the friend already
        // shown, and someone new starts without it.
        Friend f = Wire::value(dto, before && before->isInvited, now);
        f.status = m_presence.resolve(f.id, f.status, asked,
                                      before ? std::optional(before->status) : std::nullopt);
        friends.append(f);
    }
    m_presence.answered();
    setFriends(friends);
    // Names are only added or updated, so those of people who are no longer friends can still be
    // looked up.
    for (const auto &f : friends)
        m_names.insert(f.id, f.name);

    QList<FriendRequest> requests;
    int dropped = 0;
    for (const auto &dto : social.requests) {
        if (m_handledRequests.contains(dto.id))
            ++dropped;
        else
            requests.append(Wire::request(dto));
    }
    setRequests(requests);
    const int reported = social.requestCount.value_or(int(requests.size()));
    // The server's total can exceed the list it sends, and it still counts requests handled here.
    // With 3 sent, 1 of them handled and a total of 10, the result is max(2, 10 - 1) = 9. Without
    // a total it is max(2, 2 - 1) = 2, where the max undoes a second subtraction.
    setRequestCount(std::max(int(requests.size()), reported - dropped));

    setSentRequests(QSet<QString>(social.sentRequests.begin(), social.sentRequests.end()));
    QList<Person> suggestions;
    for (const auto &dto : social.suggestions)
        suggestions.append(Wire::person(dto));
    setSuggestions(suggestions);
    setBlocked(QSet<QString>(social.blocked.begin(), social.blocked.end()));
    QList<Person> blockedPeople;
    // A reply without blockedPeople empties the list of names, while the set of blocked ids is
    // filled from its own field.
    for (const auto &slim : social.blockedPeople.value_or(QList<Wire::PersonDTO::Slim>()))
        blockedPeople.append(Wire::person(slim));
    setBlockedPeople(blockedPeople);
    QList<FeedItem> feed;
    QSet<QString> reacted;
    for (const auto &item : social.feed) {
        feed.append(Wire::value(item));
        if (item.reacted)
            reacted.insert(item.id);
    }
    setFeed(feed);
    setReacted(reacted);

    // Players with nothing unread get no entry. The map is filled across the awaits below and set
    // once at the end.
    QHash<QString, int> unread;
    for (const auto &conversation : social.conversations) {
        const ChatMessage last = Wire::value(conversation.last);
        const QString &userId = conversation.userId;
        const auto thread = m_conversations.constFind(userId);
        if (thread == m_conversations.constEnd()) {
            // No thread is held for this player, so the last message alone starts one.
            setConversation(userId, {last});
        } else if (std::none_of(thread->begin(), thread->end(),
                                [&](const ChatMessage &m) { return m.id == last.id; })) {
            // The thread exists but lacks the newest message, so others may be missing too and it
            // is loaded again. The iterator must not be used after this await, since the
            // conversations can change; userId stays valid because it refers to the local reply.
            co_await loadMessages(userId);
            if (!self)
                co_return;
        }
        if (conversation.unread >= 1)
            unread.insert(userId, conversation.unread);
        if (!last.fromMe)
            offerInvite(last, userId);
    }
    setUnread(unread);
}

// Withdraws the request if one is recorded, otherwise sends one. The set changes before the server
// answers; only the sending side is rolled back on failure and followed by a refresh.
void GamesStore::toggleRequest(QString userId)
{
    auto sent = m_sentRequests;
    if (sent.remove(userId)) {
        setSentRequests(sent);
        fireAndForget(QStringLiteral("DELETE"), QStringLiteral("friends/requests/") + Api::segment(userId),
                      std::nullopt);
        return;
    }
    sent.insert(userId);
    setSentRequests(sent);
    [](QPointer<GamesStore> self, QString userId) -> QCoro::Task<> {
        std::exception_ptr failure;
        try {
            co_await self->m_api.send(QStringLiteral("POST"), QStringLiteral("friends/requests"),
                                      Wire::userIdBody(userId), self->token());
        } catch (...) {
            failure = std::current_exception();
        }
        if (!self)
            co_return;
        if (failure) {
            // Reads the set again instead of reusing the earlier copy, so that changes made during
            // the await survive the rollback.
            auto sent = self->m_sentRequests;
            sent.remove(userId);
            self->setSentRequests(sent);
            self->showError(failure);
        }
        co_await self->refreshSocial();
    }(this, userId);
}

// Fills the full received and sent lists. Handled ids are filtered from the received side only,
// and the count is what remains: 5 received with 2 handled gives 3.
QCoro::Task<> GamesStore::loadRequests()
{
    QPointer self(this);
    std::optional<Wire::RequestsDTO> reply;
    try {
        reply = co_await m_api.sendDecodedOrNull(QStringLiteral("GET"), QStringLiteral("friends/requests"),
                                                 std::nullopt, token(), &Wire::RequestsDTO::fromJson);
    } catch (...) {
        co_return;
    }
    if (!self || !reply)
        co_return;
    QList<FriendRequest> received;
    for (const auto &dto : reply->received) {
        if (!m_handledRequests.contains(dto.id))
            received.append(Wire::request(dto));
    }
    QList<FriendRequest> sent;
    QSet<QString> sentIds;
    for (const auto &dto : reply->sent) {
        sent.append(Wire::request(dto));
        sentIds.insert(dto.id);
    }
    setReceivedRequests(received);
    setOutgoingRequests(sent);
    setRequestCount(int(received.size()));
    setSentRequests(sentIds);
}

namespace {

QList<FriendRequest> without(QList<FriendRequest> list, const QString &id)
{
    list.removeIf([&](const FriendRequest &r) { return r.id == id; });
    return list;
}

} // namespace

// Shows the new friend at once. Recording the id comes first, so a refresh already on its way
// can't list the request again. The refresh at the end runs whatever the outcome and replaces the
// provisional friend with the server's entry.
void GamesStore::accept(FriendRequest request)
{
    m_handledRequests.insert(request.id);
    setRequests(without(m_requests, request.id));
    setReceivedRequests(without(m_receivedRequests, request.id));
    // The count can already be 0 when the request is handled, and it must not go negative.
    setRequestCount(std::max(m_requestCount - 1, 0));
    auto friends = m_friends;
    // Nothing can tell yet whether the new friend is there while the socket is down.
    const FriendStatus status = m_presence.isDown() ? PresenceLedger::notLive(std::nullopt) : FriendStatus::online();
    friends.append({request.id, request.name, status, false, 1, 0});
    setFriends(friends);
    [](QPointer<GamesStore> self, QString id) -> QCoro::Task<> {
        try {
            co_await self->m_api.send(QStringLiteral("POST"),
                                      QStringLiteral("friends/requests/%1/accept").arg(Api::segment(id)),
                                      QJsonObject(), self->token());
        } catch (...) {
        }
        if (self)
            co_await self->refreshSocial();
    }(this, request.id);
}

void GamesStore::decline(FriendRequest request)
{
    m_handledRequests.insert(request.id);
    setRequests(without(m_requests, request.id));
    setReceivedRequests(without(m_receivedRequests, request.id));
    setRequestCount(std::max(m_requestCount - 1, 0));
    fireAndForget(QStringLiteral("POST"), QStringLiteral("friends/requests/%1/decline").arg(Api::segment(request.id)),
                  QJsonObject());
}

// Empties both lists at once and restores them only if the server refuses. The two lists can
// overlap, so their ids are merged into a set.
void GamesStore::declineAll()
{
    // The toast counts what the confirmation counted: the received list.
    const int count = int(m_receivedRequests.size());
    QSet<QString> batch;
    for (const auto &r : m_receivedRequests)
        batch.insert(r.id);
    for (const auto &r : m_requests)
        batch.insert(r.id);
    // Only ids newly marked here may be unmarked on failure. With a batch of {a, b} and b already
    // handled, fresh is {a}, and b stays hidden.
    const QSet<QString> fresh = batch - m_handledRequests;
    m_handledRequests += batch;
    setRequests({});
    setReceivedRequests({});
    setRequestCount(0);
    [](QPointer<GamesStore> self, int count, QSet<QString> fresh) -> QCoro::Task<> {
        std::exception_ptr failure;
        try {
            co_await self->m_api.send(QStringLiteral("POST"), QStringLiteral("friends/requests/decline-all"),
                                      QJsonObject(), self->token());
        } catch (...) {
            failure = std::current_exception();
        }
        if (!self)
            co_return;
        if (!failure) {
            self->showToast(count >= 2 ? QString::number(count) + QStringLiteral(" demandes ignorées.")
                                       : QStringLiteral("Demande ignorée."));
            co_return;
        }
        // Nothing was declined: the requests come back.
        self->showError(failure);
        // Must come before the reloads, which would otherwise filter out the very requests they
        // are meant to bring back.
        self->m_handledRequests -= fresh;
        co_await self->loadRequests();
        if (self)
            co_await self->refreshSocial();
    }(this, count, fresh);
}

// The outgoing list and the set of sent ids both record the request, so both must drop it.
void GamesStore::cancelRequest(FriendRequest request)
{
    setOutgoingRequests(without(m_outgoingRequests, request.id));
    auto sent = m_sentRequests;
    sent.remove(request.id);
    setSentRequests(sent);
    fireAndForget(QStringLiteral("DELETE"), QStringLiteral("friends/requests/") + Api::segment(request.id),
                  std::nullopt);
}

namespace {

// Searches a before b and returns a copy, which stays valid when accept or decline then replaces
// the lists it came from.
std::optional<FriendRequest> findRequest(const QList<FriendRequest> &a, const QList<FriendRequest> &b,
                                         const QString &id)
{
    for (const auto *list : {&a, &b}) {
        for (const auto &r : *list) {
            if (r.id == id)
                return r;
        }
    }
    return std::nullopt;
}

} // namespace

void GamesStore::acceptRequest(const QString &userId)
{
    // An id found in neither list is ignored, so a second call for a request already removed does
    // nothing.
    if (const auto r = findRequest(m_receivedRequests, m_requests, userId))
        accept(*r);
}

void GamesStore::declineRequest(const QString &userId)
{
    if (const auto r = findRequest(m_receivedRequests, m_requests, userId))
        decline(*r);
}

void GamesStore::cancelRequestTo(const QString &userId)
{
    if (const auto r = findRequest(m_outgoingRequests, {}, userId))
        cancelRequest(*r);
}

void GamesStore::addSentRequests(const QStringList &userIds)
{
    if (userIds.isEmpty())
        return;
    auto sent = m_sentRequests;
    for (const auto &id : userIds)
        sent.insert(id);
    setSentRequests(sent);
}

void GamesStore::fireAndForget(const QString &method, const QString &path, std::optional<QJsonObject> body)
{
    ignoreOutcome(method, path, std::move(body));
}

// Parameters are taken by value because fireAndForget returns while the request is still running,
// and references to its arguments would dangle. Nothing of the store is used after the await, so
// no QPointer is needed.
QCoro::Task<> GamesStore::ignoreOutcome(QString method, QString path, std::optional<QJsonObject> body)
{
    try {
        co_await m_api.send(std::move(method), std::move(path), std::move(body), token());
    } catch (...) {
    }
}

} // namespace velmorra

/*
 * Handles searching, blocking, reporting, reactions, rankings, privacy settings and the hooks for
 * Facebook linking. Reads wait for the server and then fill the store; a failed read leaves its
 * fields as they were. removeFriend, block and unblock change local state at once, then go through
 * writeThenRefresh, which asks for the server's lists again whether or not the write worked. The
 * store can be destroyed during a co_await, so coroutines that use it afterwards hold a QPointer
 * and test it first. The friend and people filters work only on lists already in memory.
 */
#include "core/Defaults.h"
#include "core/SettingKey.h"
#include "games/GamesStore.h"
#include "core/TextFold.h"
#include "wire/VariantLists.h"
#include "games/WireBodies.h"
#include "games/WireValues.h"
#include "net/Api.h"

#include <QPointer>

#include <algorithm>

namespace velmorra {

namespace {

// The query of the local filters: trimmed, then every at sign removed.
QString filterQuery(const QString &query)
{
    QString q = query.trimmed();
    q.remove(QLatin1Char('@'));
    return q;
}

// Works on its own copy, so the caller's member stays unchanged until the result is passed to a
// setter. An id that is not in the list gives back an equal list.
template<typename T>
QList<T> withoutId(QList<T> list, const QString &id)
{
    list.removeIf([&](const T &x) { return x.id == id; });
    return list;
}

} // namespace

// Takes the query by value because the coroutine outlives the call that started it. Each call
// raises the generation, even one with an empty query, so clearing the field also discards replies
// still on their way: with request 4 pending, an empty query moves the counter to 5 and the reply
// to 4 is dropped.
QCoro::Task<> GamesStore::search(QString query)
{
    const quint64 generation = ++m_searchGeneration;
    const QString text = query.trimmed();
    if (text.isEmpty()) {
        setSearchResults({});
        co_return;
    }
    QPointer self(this);
    std::optional<Wire::Search> reply;
    try {
        reply = co_await m_api.sendDecodedOrNull(QStringLiteral("GET"),
                                                 QStringLiteral("users/search?q=") + Api::queryValue(text),
                                                 std::nullopt, token(), &Wire::Search::fromJson);
    } catch (...) {
        co_return;
    }
    // A reply to an older query must not replace the results of a newer one.
    if (!self || !reply || generation != m_searchGeneration)
        co_return;
    QList<Person> results;
    // Copied after the await, so requests sent in the meantime are kept. Results only add ids; one
    // with requested false takes nothing out.
    auto sent = m_sentRequests;
    for (const auto &r : reply->results) {
        results.append(Wire::person(r));
        if (r.requested)
            sent.insert(r.id);
    }
    setSearchResults(results);
    if (sent != m_sentRequests)
        setSentRequests(sent);
}

void GamesStore::startSearch(const QString &query)
{
    search(query);
}

QList<Friend> GamesStore::friendResults(const QString &query) const
{
    const QString q = filterQuery(query);
    // A query of "@" alone is empty after filtering and lists all friends, as a blank one does.
    if (q.isEmpty())
        return m_friends;
    QList<Friend> out;
    for (const auto &f : m_friends) {
        if (foldedContains(f.name, q))
            out.append(f);
    }
    return out;
}

QList<Person> GamesStore::peopleResults(const QString &query) const
{
    const QString q = filterQuery(query);
    QList<Person> out;
    for (const auto &p : m_searchResults) {
        // The results can be older than the friend and block lists, so both are checked at the
        // time of the call and not when the search reply arrives.
        if (isFriend(p.id) || m_blocked.contains(p.id))
            continue;
        if (q.isEmpty() || foldedContains(p.name, q))
            out.append(p);
    }
    return out;
}

QVariantList GamesStore::friendResultList(const QString &query) const
{
    return toVariantList(friendResults(query));
}

QVariantList GamesStore::peopleResultList(const QString &query) const
{
    return toVariantList(peopleResults(query));
}

// Gives nullopt when the request fails, the reply is null or the store is gone; the caller can't
// tell these apart.
QCoro::Task<std::optional<ProfileTarget>> GamesStore::profile(QString userId)
{
    QPointer self(this);
    std::optional<Wire::Profile> reply;
    try {
        reply = co_await m_api.sendDecodedOrNull(QStringLiteral("GET"), QStringLiteral("users/") + Api::segment(userId),
                                                 std::nullopt, token(), &Wire::Profile::fromJson);
    } catch (...) {
        co_return std::nullopt;
    }
    if (!self || !reply)
        co_return std::nullopt;
    co_return Wire::value(*reply, m_clock.currentDateTime());
}

// The friend disappears before the server answers. If the DELETE fails, the error is shown and the
// refresh that follows brings back whoever the server still lists.
void GamesStore::removeFriend(QString id, QString name)
{
    setFriends(withoutId(m_friends, id));
    writeThenRefresh(QStringLiteral("DELETE"), QStringLiteral("friends/") + Api::segment(id), std::nullopt,
                     name + QStringLiteral(" n'est plus dans tes amis."));
}

// Applies the block to local state before the request goes out, so the screens don't wait for the
// network. A refused block is corrected by the refresh in writeThenRefresh.
void GamesStore::block(QString id, QString name)
{
    auto blocked = m_blocked;
    blocked.insert(id);
    setBlocked(blocked);
    // Blocking someone already listed must not add a second row for them.
    if (std::none_of(m_blockedPeople.begin(), m_blockedPeople.end(), [&](const Person &p) { return p.id == id; })) {
        auto people = m_blockedPeople;
        people.prepend({id, name, 0});
        setBlockedPeople(people);
    }
    setFriends(withoutId(m_friends, id));
    setRequests(withoutId(m_requests, id));
    setReceivedRequests(withoutId(m_receivedRequests, id));
    setOutgoingRequests(withoutId(m_outgoingRequests, id));
    setSearchResults(withoutId(m_searchResults, id));
    setSuggestions(withoutId(m_suggestions, id));
    m_conversations.remove(id);
    emit conversationsChanged();
    auto unread = m_unread;
    unread.remove(id);
    setUnread(unread);
    // An open chat with the player closes.
    if (m_messagesPath.contains(id)) {
        auto path = m_messagesPath;
        path.removeAll(id);
        setMessagesPath(path);
    }
    showToast(name + QStringLiteral(" est bloqué. Il ne peut plus te contacter."));
    // The empty toast text keeps writeThenRefresh from announcing a success, since the block was
    // already announced above.
    writeThenRefresh(QStringLiteral("POST"), QStringLiteral("blocks"), Wire::userIdBody(id), QString());
}

void GamesStore::unblock(QString id, QString name)
{
    auto blocked = m_blocked;
    blocked.remove(id);
    setBlocked(blocked);
    setBlockedPeople(withoutId(m_blockedPeople, id));
    writeThenRefresh(QStringLiteral("DELETE"), QStringLiteral("blocks/") + Api::segment(id), std::nullopt,
                     name + QStringLiteral(" est débloqué."));
}

// Returns without waiting for the server. The refresh runs after success and failure alike,
// because callers have already changed local state and a refused write must be replaced by what
// the server holds.
void GamesStore::writeThenRefresh(QString method, QString path, std::optional<QJsonObject> body,
                                  QString successToast)
{
    // The lambda must not capture: it is a temporary that dies at the end of this statement, while
    // its parameters are kept in the coroutine frame until the coroutine ends.
    [](QPointer<GamesStore> self, QString method, QString path, std::optional<QJsonObject> body,
       QString successToast) -> QCoro::Task<> {
        // C++ forbids co_await inside a catch block, so the exception is carried out of it and
        // both outcomes meet at the refresh below.
        std::exception_ptr failure;
        try {
            co_await self->m_api.send(std::move(method), std::move(path), std::move(body), self->token());
        } catch (...) {
            failure = std::current_exception();
        }
        if (!self)
            co_return;
        if (failure)
            self->showError(failure);
        else if (!successToast.isEmpty())
            self->showToast(successToast);
        co_await self->refreshSocial();
    }(this, std::move(method), std::move(path), std::move(body), std::move(successToast));
}

// Changes no local state and asks for no refresh; the outcome only decides between the thanks and
// the error.
void GamesStore::report(const QString &id, const QString &name, const QString &reason)
{
    QJsonObject body = Wire::userIdBody(id);
    body.insert(QStringLiteral("reason"), reason);
    // The thanks wait for the server: a report it refused was not taken.
    [](QPointer<GamesStore> self, QJsonObject body, QString name) -> QCoro::Task<> {
        std::exception_ptr failure;
        try {
            co_await self->m_api.send(QStringLiteral("POST"), QStringLiteral("reports"), body, self->token());
        } catch (...) {
            failure = std::current_exception();
        }
        if (!self)
            co_return;
        if (failure)
            self->showError(failure);
        else
            self->showToast(QStringLiteral("Merci. Le signalement de ") + name
                            + QStringLiteral(" sera examiné par l'équipe."));
    }(this, body, name);
}

void GamesStore::toggleReaction(const QString &feedId)
{
    auto reacted = m_reacted;
    // remove tells whether the id was there, which decides the direction: {a} becomes {}, and the
    // next call makes it {a} again. The same POST goes out both ways and its failure is ignored,
    // so the local mark holds until refreshSocial replaces the set.
    if (!reacted.remove(feedId))
        reacted.insert(feedId);
    setReacted(reacted);
    fireAndForget(QStringLiteral("POST"), QStringLiteral("feed/%1/react").arg(Api::segment(feedId)), QJsonObject());
}

QCoro::Task<> GamesStore::refreshRanking()
{
    QPointer self(this);
    std::optional<Wire::Ranking> reply;
    try {
        reply = co_await m_api.sendDecodedOrNull(QStringLiteral("GET"), QStringLiteral("ranking"), std::nullopt,
                                                 token(), &Wire::Ranking::fromJson);
    } catch (...) {
        co_return;
    }
    if (!self || !reply)
        co_return;
    QList<RankEntry> world;
    for (const auto &entry : reply->world) {
        RankEntry e = Wire::value(entry);
        // The user's own row shows Wire::you in place of the name the server sent, like the row
        // friendsRanking builds.
        if (e.isYou)
            e.name = Wire::you;
        world.append(e);
    }
    m_worldRanking = world;
    emit worldRankingChanged();
    m_myWorldRank = reply->myRank;
    emit myWorldRankChanged();
}

// Built afresh from m_friends and m_progress, without a request. With the user at 50 points, A at
// 80 and B at 50, the order is A, the user, B.
QList<RankEntry> GamesStore::friendsRanking() const
{
    // The user goes first, so the stable sort keeps them ahead of friends
    // with as many points.
    QList<RankEntry> out{{QStringLiteral("you"), Wire::you, m_progress.weeklyPoints, true}};
    for (const auto &f : m_friends)
        out.append({f.id, f.name, f.weeklyPoints, false});
    std::stable_sort(out.begin(), out.end(), [](const RankEntry &a, const RankEntry &b) { return a.points > b.points; });
    return out;
}

// Keeps at most one PATCH under way, so older settings can't overtake newer ones. A call made
// meanwhile only sets m_privacyAgain; three such calls during one request lead to a single further
// round, which reads the settings as they then stand.
void GamesStore::pushPrivacy()
{
    if (m_sendingPrivacy) {
        m_privacyAgain = true;
        return;
    }
    m_sendingPrivacy = true;
    [](QPointer<GamesStore> self) -> QCoro::Task<> {
        do {
            // Cleared before the settings are read: a change during the await sets it again and
            // earns another round. Clearing it after the await would lose that change.
            self->m_privacyAgain = false;
            Wire::PrivacyBody body;
            const Defaults &d = self->m_defaults;
            body.searchable = SettingKey::isOn(d, SettingKey::privacySearchable);
            body.acceptRequests = SettingKey::isOn(d, SettingKey::privacyRequests);
            body.showOnline = SettingKey::isOn(d, SettingKey::privacyOnline);
            body.notifyInvites = SettingKey::isOn(d, SettingKey::notifyInvites);
            body.notifyMessages = SettingKey::isOn(d, SettingKey::notifyMessages);
            body.notifyFriends = SettingKey::isOn(d, SettingKey::notifyFriends);
            body.readReceipts = SettingKey::isOn(d, SettingKey::privacyReadReceipts);
            bool saved = false;
            try {
                const auto reply = co_await self->m_api.sendDecodedOrNull(
                    QStringLiteral("PATCH"), QStringLiteral("me/settings"), body.toJson(), self->token(),
                    &Wire::PrivacyResponse::fromJson);
                // A null reply counts as not saved, just like an exception.
                saved = reply.has_value();
            } catch (...) {
            }
            if (!self)
                co_return;
            if (!saved)
                self->showToast(QStringLiteral("Réglage non enregistré. Réessaie quand tu es connecté."));
        } while (self->m_privacyAgain);
        // No await separates the loop's last test from this line, so no call on the same thread
        // can slip in between and have its change left unsent.
        self->m_sendingPrivacy = false;
    }(this);
}

// The server's settings win over the local ones here; pushPrivacy goes the other way.
QCoro::Task<> GamesStore::syncPrivacy()
{
    QPointer self(this);
    std::optional<Wire::PrivacyResponse> reply;
    try {
        reply = co_await m_api.sendDecodedOrNull(QStringLiteral("GET"), QStringLiteral("me/settings"), std::nullopt,
                                                 token(), &Wire::PrivacyResponse::fromJson);
    } catch (...) {
        co_return;
    }
    if (!self || !reply)
        co_return;
    const Wire::PrivacyBody &s = reply->settings;
    m_defaults.setValue(SettingKey::privacySearchable, s.searchable);
    m_defaults.setValue(SettingKey::privacyRequests, s.acceptRequests);
    m_defaults.setValue(SettingKey::privacyOnline, s.showOnline);
    m_defaults.setValue(SettingKey::notifyInvites, s.notifyInvites);
    m_defaults.setValue(SettingKey::notifyMessages, s.notifyMessages);
    m_defaults.setValue(SettingKey::notifyFriends, s.notifyFriends);
    // This field may be absent from the reply, and then the local choice stays.
    if (s.readReceipts)
        m_defaults.setValue(SettingKey::privacyReadReceipts, *s.readReceipts);
}

void GamesStore::goToFacebookLink()
{
    setProfilePath({});
    setTab(GamesTab::profile);
    // Each call runs its own glow; none cancels another.
    m_clock.after(400, [this] { setHighlightFacebook(true); }, this);
    // Both delays count from the call, so the highlight lasts 3400 - 400 = 3000.
    m_clock.after(3400, [this] { setHighlightFacebook(false); }, this);
}

void GamesStore::connectFacebook()
{
    if (m_services.linkFacebook)
        m_services.linkFacebook(facebookHooks());
}

// The hooks can be called after the store is gone, so they test a QPointer and then do nothing; a
// captured this would dangle.
FacebookLink::StoreHooks GamesStore::facebookHooks()
{
    QPointer self(this);
    FacebookLink::StoreHooks hooks;
    hooks.showToast = [self](const QString &text) {
        if (self)
            self->showToast(text);
    };
    hooks.addSentRequests = [self](const QStringList &ids) {
        if (self)
            self->addSentRequests(ids);
    };
    return hooks;
}

} // namespace velmorra

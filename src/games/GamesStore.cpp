/*
 * Holds the state behind the games screens and tells QML of its changes through signals. The typed
 * setters assign first and emit after, so a handler reads the new value; some stay silent on an
 * equal value, and a few also save to the defaults, set the icon badge or plan a release of
 * memory. Toasts and sessions delayed by a closing sheet run on timers of the clock. The getters
 * at the end turn the typed state into variants, maps and sorted lists, and the setters beside
 * them convert what QML writes and go through the same typed setters.
 */
#include "games/GamesStore.h"

#include "core/Defaults.h"
#include "wire/VariantLists.h"
#include "net/ApiError.h"
#include "net/SessionToken.h"

#include <algorithm>

namespace velmorra {

namespace {

const QString genericFailure = QStringLiteral("Une erreur est survenue.");

template<typename T>
QVariant optionalValue(const std::optional<T> &value)
{
    // No value becomes an invalid QVariant, which QML sees as undefined, so a screen can test the
    // property directly.
    return value ? QVariant::fromValue(*value) : QVariant();
}

QStringList sortedList(const QSet<QString> &set)
{
    // A QSet has no stable order. Sorting makes equal sets give equal lists, so rows do not jump
    // between two reads.
    QStringList out(set.begin(), set.end());
    out.sort();
    return out;
}

} // namespace

// The store keeps references to the api, the token, the defaults and the clock, so all four must
// outlive it.
GamesStore::GamesStore(Api &api, SessionToken &token, Defaults &defaults, Clock &clock, GamesServices services,
                       QObject *parent)
    : QObject(parent), m_api(api), m_token(token), m_defaults(defaults), m_clock(clock),
      m_services(std::move(services)),
      m_socialReload(clock, liveReloadGapMs, [this] { return refreshSocial(); }),
      m_progressReload(clock, liveReloadGapMs, [this] { return syncProgress(); }),
      m_rankingReload(clock, liveReloadGapMs, [this] { return refreshRanking(); }),
      m_notificationsReload(clock, liveReloadGapMs, [this] { return refreshNotifications(); })
{
    // The ordered list and the set must hold the same ids, so repeats go before the set is built:
    // a saved "a, b, a" becomes "a, b" in both.
    m_dismissedOrder = m_defaults.stringList(dismissedInvitesKey).value_or(QStringList());
    m_dismissedOrder.removeDuplicates();
    m_dismissedInvites = QSet<QString>(m_dismissedOrder.begin(), m_dismissedOrder.end());
}

std::optional<QString> GamesStore::token()
{
    return m_token.current();
}

// --- Writers ---

void GamesStore::setTab(GamesTab tab)
{
    if (m_tab == tab)
        return;
    m_tab = tab;
    emit tabChanged();
}

void GamesStore::setTabIndex(int index)
{
    // An index outside the range from play to profile is ignored; the cast alone would accept it
    // and leave a value that names no tab.
    if (index >= int(GamesTab::play) && index <= int(GamesTab::profile))
        setTab(GamesTab(index));
}

void GamesStore::setFriends(const QList<Friend> &friends)
{
    m_friends = friends;
    emit friendsChanged();
    // The friends' ranking is a property with its own signal, so a new list of friends has to
    // announce it as well.
    emit friendsRankingChanged();
}

void GamesStore::setRequests(const QList<FriendRequest> &requests)
{
    m_requests = requests;
    emit requestsChanged();
}

void GamesStore::setRequestCount(int count)
{
    m_requestCount = count;
    emit requestCountChanged();
}

void GamesStore::setReceivedRequests(const QList<FriendRequest> &requests)
{
    m_receivedRequests = requests;
    emit receivedRequestsChanged();
}

void GamesStore::setOutgoingRequests(const QList<FriendRequest> &requests)
{
    m_outgoingRequests = requests;
    emit outgoingRequestsChanged();
}

void GamesStore::setFavorites(const QSet<QString> &favorites)
{
    m_favorites = favorites;
    emit favoritesChanged();
    // Without a key the favourites change in memory only. With one, the whole set is written again
    // at each change, in no particular order.
    if (m_favoritesKey)
        m_defaults.setStringList(*m_favoritesKey, QStringList(favorites.begin(), favorites.end()));
}

void GamesStore::setInvite(const std::optional<GameInvite> &invite)
{
    m_invite = invite;
    emit inviteChanged();
}

void GamesStore::setNotifications(const QList<AppNotification> &notifications)
{
    m_notifications = notifications;
    emit notificationsChanged();
}

void GamesStore::setUnreadNotifications(int count)
{
    m_unreadNotifications = count;
    emit unreadNotificationsChanged();
    if (m_services.setBadge)
        m_services.setBadge(count);
}

void GamesStore::setConversation(const QString &userId, const QList<ChatMessage> &messages)
{
    m_conversations.insert(userId, messages);
    emit conversationsChanged();
}

void GamesStore::setUnread(const QHash<QString, int> &unread)
{
    m_unread = unread;
    emit unreadChanged();
}

void GamesStore::setMessagesPath(const QStringList &path)
{
    // An equal path stops here, so a view that writes back what it has just read does not set off
    // another signal.
    if (m_messagesPath == path)
        return;
    m_messagesPath = path;
    emit messagesPathChanged();
}

void GamesStore::setProfilePath(const QList<ProfileRoute> &path)
{
    m_profilePath = path;
    emit profilePathChanged();
}

void GamesStore::setHighlightFacebook(bool on)
{
    if (m_highlightFacebook == on)
        return;
    m_highlightFacebook = on;
    emit highlightFacebookChanged();
}

void GamesStore::setTyping(const QSet<QString> &typing)
{
    if (m_typing == typing)
        return;
    m_typing = typing;
    emit typingChanged();
}

void GamesStore::setSentRequests(const QSet<QString> &ids)
{
    m_sentRequests = ids;
    emit sentRequestsChanged();
}

void GamesStore::setReacted(const QSet<QString> &ids)
{
    m_reacted = ids;
    emit reactedChanged();
}

void GamesStore::setFeed(const QList<FeedItem> &feed)
{
    m_feed = feed;
    emit feedChanged();
}

void GamesStore::setSuggestions(const QList<Person> &people)
{
    m_suggestions = people;
    emit suggestionsChanged();
}

void GamesStore::setSearchResults(const QList<Person> &people)
{
    m_searchResults = people;
    emit searchResultsChanged();
}

void GamesStore::setBlocked(const QSet<QString> &ids)
{
    m_blocked = ids;
    emit blockedChanged();
    // The property conversationIDs listens to this signal and totalUnread to the next one. Both
    // are sent so that QML reads them again under the new blocked set, though the threads and
    // counts themselves are untouched.
    emit conversationsChanged();
    emit unreadChanged();
}

void GamesStore::setBlockedPeople(const QList<Person> &people)
{
    m_blockedPeople = people;
    emit blockedPeopleChanged();
}

void GamesStore::setSheet(const std::optional<GamesSheet> &sheet)
{
    m_sheet = sheet;
    emit sheetChanged();
}

void GamesStore::setSession(const std::optional<GameSession> &session)
{
    // Must be worked out before the assignment below overwrites the old session. Only going from a
    // session to none counts as an end: replacing one session by another, or clearing when none is
    // shown, plans no release.
    const bool ended = m_session && !session;
    m_session = session;
    emit sessionChanged();
    // A match screen's memory is freed but kept by the allocator, which
    // would otherwise grow the process with each match played.
    if (ended && m_services.releaseMemory)
        m_clock.after(releaseAfterEndMs, m_services.releaseMemory, this);
}

void GamesStore::setPlayPath(const QList<PlayRoute> &path)
{
    if (m_playPath == path)
        return;
    m_playPath = path;
    emit playPathChanged();
}

void GamesStore::setStakeMode(bool on)
{
    if (m_stakeMode == on)
        return;
    m_stakeMode = on;
    emit stakeModeChanged();
}

void GamesStore::setToast(const std::optional<QString> &text)
{
    m_toast = text;
    emit toastChanged();
}

void GamesStore::setPublicRooms(const QList<GameRoom> &rooms)
{
    m_publicRooms = rooms;
    emit publicRoomsChanged();
}

void GamesStore::setCurrentRoom(const std::optional<GameRoom> &room)
{
    // Compared before the assignment, by code alone. An edited form of room "A" is still the same
    // room, while room "B", no room, or a first room counts as another.
    const bool otherRoom = !room || !m_currentRoom || room->code != m_currentRoom->code;
    m_currentRoom = room;
    // The revision belongs to the server's room, so it goes when no room is left; a local edit
    // keeps it.
    if (!room)
        m_roomRevision.reset();
    // Cleared before currentRoomChanged is sent, so a handler of that signal never sees the new
    // room with the invitations of the one before.
    if (otherRoom && !m_invitedAtCreation.isEmpty()) {
        m_invitedAtCreation.clear();
        emit invitedAtCreationChanged();
    }
    emit currentRoomChanged();
}

void GamesStore::setRoomMatch(const std::optional<MatchConfig> &match)
{
    m_roomMatch = match;
    emit roomMatchChanged();
}

void GamesStore::setQueuePlayers(const QStringList &players)
{
    m_queuePlayers = players;
    emit queuePlayersChanged();
}

void GamesStore::setPreferredPlayers(const QString &gameId, int players)
{
    m_preferredPlayers.insert(gameId, players);
    emit preferredPlayersChanged();
}

// --- Lookups and local toggles ---

std::optional<Friend> GamesStore::friendWithId(const QString &id) const
{
    for (const auto &f : m_friends) {
        if (f.id == id)
            return f;
    }
    return std::nullopt;
}

bool GamesStore::isFriend(const QString &id) const
{
    return friendWithId(id).has_value();
}

QList<Friend> GamesStore::onlineFriends() const
{
    QList<Friend> out;
    for (const auto &f : m_friends) {
        // Every status but offline counts, so a friend in a game is listed too.
        if (f.status.kind != FriendStatus::Kind::offline)
            out.append(f);
    }
    return out;
}

QString GamesStore::name(const QString &userId) const
{
    if (const auto f = friendWithId(userId))
        return f->name;
    return m_names.value(userId, QStringLiteral("Joueur"));
}

void GamesStore::toggleInvite(const QString &friendId)
{
    for (auto &f : m_friends) {
        if (f.id == friendId) {
            f.isInvited = !f.isInvited;
            emit friendsChanged();
            // Leaves at once after the signal: a handler may replace the list, and the loop could
            // not go on over it. An unknown id changes nothing and sends no signal.
            return;
        }
    }
}

void GamesStore::toggleFavorite(const QString &userId)
{
    // Works on a copy and hands it to setFavorites, so that one path does both the signal and the
    // saving. A failed removal means the id was not there, and it is then added.
    auto copy = m_favorites;
    if (!copy.remove(userId))
        copy.insert(userId);
    setFavorites(copy);
}

// --- Toasts, errors and sessions ---

void GamesStore::showToast(const QString &text)
{
    setToast(text);
    // Never cancelled: a newer toast replaces the text, and this one then
    // leaves it alone.
    m_clock.after(
        toastMs,
        [this, text] {
            // With "A" shown at 0 ms and "B" at 2000 ms, the timer of "A" fires at 3000 ms, finds
            // "B" and does nothing; "B" goes at 5000 ms.
            if (m_toast == text)
                setToast(std::nullopt);
        },
        this);
}

void GamesStore::showError(const QString &text)
{
    showToast(text.isEmpty() ? genericFailure : text);
}

void GamesStore::showError(const ApiError &error)
{
    showError(error.text());
}

void GamesStore::showError(std::exception_ptr error)
{
    showToast(failureText(error, genericFailure));
}

QString GamesStore::failureText(std::exception_ptr error, const QString &fallback)
{
    // An exception_ptr can only be examined by throwing it again, and never when null, hence the
    // test. A null pointer, an error of another type and an ApiError with an empty text all end in
    // the fallback.
    try {
        if (error)
            std::rethrow_exception(error);
    } catch (const ApiError &e) {
        const QString text = e.text();
        return text.isEmpty() ? fallback : text;
    } catch (...) {
    }
    return fallback;
}

void GamesStore::present(const GameSession &session)
{
    // Comes first on every path, so an older session still waiting for its sheet to close cannot
    // appear over the newer one.
    m_pendingPresent.cancel();
    if (!m_sheet) {
        setSession(session);
        return;
    }
    setSheet(std::nullopt);
    // The sheet is already empty during the wait. If a second call comes 200 ms after the first,
    // it cancels this timer and shows its session at once, without waiting out the remaining 250
    // ms.
    m_pendingPresent = m_clock.after(presentDelayMs, [this, session] { setSession(session); }, this);
}

void GamesStore::present(const QVariant &session)
{
    // A variant that holds no session is ignored: it neither closes the sheet nor cancels a
    // session that is waiting.
    if (session.canConvert<GameSession>())
        present(session.value<GameSession>());
}

// --- QML views ---

QVariantList GamesStore::friendList() const { return toVariantList(m_friends); }
QVariantList GamesStore::onlineFriendList() const { return toVariantList(onlineFriends()); }
QVariantList GamesStore::requestList() const { return toVariantList(m_requests); }
QVariantList GamesStore::receivedRequestList() const { return toVariantList(m_receivedRequests); }
QVariantList GamesStore::outgoingRequestList() const { return toVariantList(m_outgoingRequests); }
QStringList GamesStore::favoriteList() const { return sortedList(m_favorites); }
QVariant GamesStore::inviteValue() const { return optionalValue(m_invite); }
QVariantList GamesStore::notificationList() const { return toVariantList(m_notifications); }

QVariantMap GamesStore::conversationMap() const
{
    // Built anew at each read, with every message of every thread converted, so its cost grows
    // with all the conversations held.
    QVariantMap out;
    for (auto it = m_conversations.begin(); it != m_conversations.end(); ++it)
        out.insert(it.key(), toVariantList(it.value()));
    return out;
}

QVariantMap GamesStore::unreadMap() const
{
    QVariantMap out;
    for (auto it = m_unread.begin(); it != m_unread.end(); ++it)
        out.insert(it.key(), it.value());
    return out;
}

QVariantList GamesStore::profilePathList() const
{
    QVariantList out;
    // Routes reach QML as plain ints, and setProfilePathList casts them back, so the two must
    // change together.
    for (const auto route : m_profilePath)
        out.append(int(route));
    return out;
}

void GamesStore::setProfilePathList(const QVariantList &path)
{
    QList<ProfileRoute> routes;
    for (const auto &v : path)
        routes.append(ProfileRoute(v.toInt()));
    setProfilePath(routes);
}

QStringList GamesStore::typingList() const { return sortedList(m_typing); }
QStringList GamesStore::sentRequestList() const { return sortedList(m_sentRequests); }
QStringList GamesStore::reactedList() const { return sortedList(m_reacted); }
QVariantList GamesStore::feedList() const { return toVariantList(m_feed); }
QVariantList GamesStore::suggestionList() const { return toVariantList(m_suggestions); }
QVariantList GamesStore::searchResultList() const { return toVariantList(m_searchResults); }
QVariantList GamesStore::worldRankingList() const { return toVariantList(m_worldRanking); }
QVariantList GamesStore::friendsRankingList() const { return toVariantList(friendsRanking()); }
QVariant GamesStore::sheetValue() const { return optionalValue(m_sheet); }

void GamesStore::setSheetValue(const QVariant &sheet)
{
    // Anything that is not a sheet, such as null or undefined from QML, closes the open one.
    setSheet(sheet.canConvert<GamesSheet>() ? std::optional(sheet.value<GamesSheet>()) : std::nullopt);
}

QVariant GamesStore::sessionValue() const { return optionalValue(m_session); }

void GamesStore::setSessionValue(const QVariant &session)
{
    // Writing null or undefined from QML ends the session, and so also plans the release of
    // memory.
    setSession(session.canConvert<GameSession>() ? std::optional(session.value<GameSession>()) : std::nullopt);
}

QVariantList GamesStore::playPathList() const { return toVariantList(m_playPath); }

void GamesStore::setPlayPathList(const QVariantList &path)
{
    QList<PlayRoute> routes;
    for (const auto &v : path) {
        // Entries of another type are dropped and the rest keep their order, so the path may come
        // out shorter than the list given.
        if (v.canConvert<PlayRoute>())
            routes.append(v.value<PlayRoute>());
    }
    setPlayPath(routes);
}

QVariantList GamesStore::publicRoomList() const { return toVariantList(m_publicRooms); }
QVariant GamesStore::currentRoomValue() const { return optionalValue(m_currentRoom); }
QVariant GamesStore::roomMatchValue() const { return optionalValue(m_roomMatch); }

void GamesStore::setRoomMatchValue(const QVariant &match)
{
    // As for the sheet, a value that is no match configuration clears the match.
    setRoomMatch(match.canConvert<MatchConfig>() ? std::optional(match.value<MatchConfig>()) : std::nullopt);
}

QVariantMap GamesStore::preferredPlayerMap() const
{
    QVariantMap out;
    for (auto it = m_preferredPlayers.begin(); it != m_preferredPlayers.end(); ++it)
        out.insert(it.key(), it.value());
    return out;
}

QStringList GamesStore::blockedList() const { return sortedList(m_blocked); }
QVariantList GamesStore::blockedPeopleList() const { return toVariantList(m_blockedPeople); }
QVariantList GamesStore::recentGameList() const { return toVariantList(recentGames()); }

} // namespace velmorra

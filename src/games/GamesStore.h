#pragma once

#include "wire/Account.h"
#include "core/Clock.h"
#include "core/MergedReload.h"
#include "games/AppNotification.h"
#include "games/ChatMessage.h"
#include "games/FeedItem.h"
#include "games/GameInvite.h"
#include "games/GameMode.h"
#include "games/GameRoom.h"
#include "games/GameSession.h"
#include "games/GamesServices.h"
#include "games/MatchConfig.h"
#include "games/MatchEventBuffer.h"
#include "games/MatchOutcome.h"
#include "games/Navigation.h"
#include "games/People.h"
#include "games/PresenceLedger.h"
#include "wire/PlayerProgress.h"

#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>

#include <qcoro/qcorotask.h>

#include <exception>
#include <functional>
#include <map>
#include <optional>

namespace velmorra {

class Api;
class Defaults;
class SessionToken;
struct ApiError;
namespace Wire {
struct Room;
}

// The one store of the games universe: everything the games screens show,
// and every operation that turns the user's actions into requests and
// socket frames. Main thread only. Its operations are split by theme over
// the GamesStore*.cpp files.
class GamesStore : public QObject {
    Q_OBJECT
    Q_PROPERTY(int tab READ tabIndex WRITE setTabIndex NOTIFY tabChanged)
    Q_PROPERTY(QVariantList friends READ friendList NOTIFY friendsChanged)
    Q_PROPERTY(QVariantList onlineFriends READ onlineFriendList NOTIFY friendsChanged)
    Q_PROPERTY(QVariantList requests READ requestList NOTIFY requestsChanged)
    Q_PROPERTY(int requestCount READ requestCount NOTIFY requestCountChanged)
    Q_PROPERTY(QVariantList receivedRequests READ receivedRequestList NOTIFY receivedRequestsChanged)
    Q_PROPERTY(QVariantList outgoingRequests READ outgoingRequestList NOTIFY outgoingRequestsChanged)
    Q_PROPERTY(QStringList favorites READ favoriteList NOTIFY favoritesChanged)
    Q_PROPERTY(QVariant invite READ inviteValue NOTIFY inviteChanged)
    Q_PROPERTY(QVariantList notifications READ notificationList NOTIFY notificationsChanged)
    Q_PROPERTY(int unreadNotifications READ unreadNotifications NOTIFY unreadNotificationsChanged)
    Q_PROPERTY(QVariantMap conversations READ conversationMap NOTIFY conversationsChanged)
    Q_PROPERTY(QStringList conversationIDs READ conversationIDs NOTIFY conversationsChanged)
    Q_PROPERTY(QVariantMap unread READ unreadMap NOTIFY unreadChanged)
    Q_PROPERTY(int totalUnread READ totalUnread NOTIFY unreadChanged)
    Q_PROPERTY(QStringList messagesPath READ messagesPath WRITE setMessagesPath NOTIFY messagesPathChanged)
    // Whether someone can see the messages tab when it is the tab shown: its
    // window is on screen and nothing lies over it. Its screen sets it.
    Q_PROPERTY(bool messagesSeen READ messagesSeen WRITE setMessagesSeen NOTIFY messagesSeenChanged)
    Q_PROPERTY(QVariantList profilePath READ profilePathList WRITE setProfilePathList NOTIFY profilePathChanged)
    Q_PROPERTY(bool highlightFacebook READ highlightFacebook NOTIFY highlightFacebookChanged)
    Q_PROPERTY(QStringList typing READ typingList NOTIFY typingChanged)
    Q_PROPERTY(QStringList sentRequests READ sentRequestList NOTIFY sentRequestsChanged)
    Q_PROPERTY(QStringList reacted READ reactedList NOTIFY reactedChanged)
    Q_PROPERTY(QVariantList feed READ feedList NOTIFY feedChanged)
    Q_PROPERTY(QVariantList suggestions READ suggestionList NOTIFY suggestionsChanged)
    Q_PROPERTY(QVariantList searchResults READ searchResultList NOTIFY searchResultsChanged)
    Q_PROPERTY(QVariantList worldRanking READ worldRankingList NOTIFY worldRankingChanged)
    Q_PROPERTY(int myWorldRank READ myWorldRank NOTIFY myWorldRankChanged)
    Q_PROPERTY(QVariantList friendsRanking READ friendsRankingList NOTIFY friendsRankingChanged)
    Q_PROPERTY(QVariant sheet READ sheetValue WRITE setSheetValue NOTIFY sheetChanged)
    Q_PROPERTY(QVariant session READ sessionValue WRITE setSessionValue NOTIFY sessionChanged)
    Q_PROPERTY(QVariantList playPath READ playPathList WRITE setPlayPathList NOTIFY playPathChanged)
    Q_PROPERTY(bool stakeMode READ stakeMode WRITE setStakeMode NOTIFY stakeModeChanged)
    Q_PROPERTY(QString toast READ toastText NOTIFY toastChanged)
    // A newer window of the same account has the live connection: this one
    // gets no live events until its person comes back to it.
    Q_PROPERTY(bool replaced READ isReplaced NOTIFY replacedChanged)
    Q_PROPERTY(QVariantList publicRooms READ publicRoomList NOTIFY publicRoomsChanged)
    Q_PROPERTY(QVariant currentRoom READ currentRoomValue NOTIFY currentRoomChanged)
    Q_PROPERTY(QVariant roomMatch READ roomMatchValue WRITE setRoomMatchValue NOTIFY roomMatchChanged)
    Q_PROPERTY(QStringList queuePlayers READ queuePlayers WRITE setQueuePlayers NOTIFY queuePlayersChanged)
    Q_PROPERTY(QString myID READ myID NOTIFY myIDChanged)
    Q_PROPERTY(QVariantMap preferredPlayers READ preferredPlayerMap NOTIFY preferredPlayersChanged)
    Q_PROPERTY(QStringList blocked READ blockedList NOTIFY blockedChanged)
    Q_PROPERTY(QVariantList blockedPeople READ blockedPeopleList NOTIFY blockedPeopleChanged)
    Q_PROPERTY(velmorra::PlayerProgress progress READ progress NOTIFY progressChanged)
    Q_PROPERTY(bool isDailyDone READ isDailyDone NOTIFY progressChanged)
    Q_PROPERTY(QVariantList recentGames READ recentGameList NOTIFY progressChanged)
    Q_PROPERTY(velmorra::GameMode featuredGame READ featuredGame NOTIFY progressChanged)

public:
    // Takes one realtime "match" frame, as received.
    using MatchListener = std::function<void(const QByteArray &frame)>;

    static inline const QString dismissedInvitesKey = QStringLiteral("games.dismissedInvites");
    static inline const QString favoritesPrefix = QStringLiteral("games.favorites.");
    static inline const QString progressPrefix = QStringLiteral("games.progress.v2.");
    static constexpr qint64 toastMs = 3000;
    static constexpr qint64 presentDelayMs = 450;
    // From a session's end to handing back what its screen freed: the screen
    // goes on a later turn of the event loop, its textures at the next frame.
    static constexpr qint64 releaseAfterEndMs = 1000;
    static constexpr qint64 typingMs = 4000;
    static constexpr qint64 inviteOfferSeconds = 1800;
    static constexpr int dismissedInvitesSaved = 200;
    // From the end of a reload that live frames asked for to the start of
    // the next one: with a reload's own time before and after it, a change
    // shows about two seconds late at most.
    static constexpr qint64 liveReloadGapMs = 1000;

    GamesStore(Api &api, SessionToken &token, Defaults &defaults, Clock &clock, GamesServices services = {},
               QObject *parent = nullptr);

    // --- State, lookups, toasts and sessions (GamesStore.cpp) ---
    GamesTab tab() const { return m_tab; }
    void setTab(GamesTab tab);
    const QList<Friend> &friends() const { return m_friends; }
    const QList<FriendRequest> &requests() const { return m_requests; }
    int requestCount() const { return m_requestCount; }
    const QList<FriendRequest> &receivedRequests() const { return m_receivedRequests; }
    const QList<FriendRequest> &outgoingRequests() const { return m_outgoingRequests; }
    const QSet<QString> &favorites() const { return m_favorites; }
    void setFavorites(const QSet<QString> &favorites);
    const std::optional<GameInvite> &invite() const { return m_invite; }
    const QList<AppNotification> &notifications() const { return m_notifications; }
    int unreadNotifications() const { return m_unreadNotifications; }
    const QHash<QString, QList<ChatMessage>> &conversations() const { return m_conversations; }
    const QHash<QString, int> &unread() const { return m_unread; }
    const QStringList &messagesPath() const { return m_messagesPath; }
    void setMessagesPath(const QStringList &path);
    const QList<ProfileRoute> &profilePath() const { return m_profilePath; }
    void setProfilePath(const QList<ProfileRoute> &path);
    bool highlightFacebook() const { return m_highlightFacebook; }
    const QSet<QString> &typing() const { return m_typing; }
    const QSet<QString> &sentRequests() const { return m_sentRequests; }
    const QSet<QString> &reacted() const { return m_reacted; }
    const QList<FeedItem> &feed() const { return m_feed; }
    const QList<Person> &suggestions() const { return m_suggestions; }
    const QList<Person> &searchResults() const { return m_searchResults; }
    const QList<RankEntry> &worldRanking() const { return m_worldRanking; }
    int myWorldRank() const { return m_myWorldRank; }
    const std::optional<GamesSheet> &sheet() const { return m_sheet; }
    void setSheet(const std::optional<GamesSheet> &sheet);
    const std::optional<GameSession> &session() const { return m_session; }
    void setSession(const std::optional<GameSession> &session);
    const QList<PlayRoute> &playPath() const { return m_playPath; }
    void setPlayPath(const QList<PlayRoute> &path);
    bool stakeMode() const { return m_stakeMode; }
    void setStakeMode(bool on);
    const std::optional<QString> &toast() const { return m_toast; }
    const QList<GameRoom> &publicRooms() const { return m_publicRooms; }
    const std::optional<GameRoom> &currentRoom() const { return m_currentRoom; }
    // The lobby edits seats and settings at once, before its request answers.
    void setCurrentRoom(const std::optional<GameRoom> &room);
    // Who was invited into the current room when the user created it; empty
    // for a room the user joined.
    const QSet<QString> &invitedAtCreation() const { return m_invitedAtCreation; }
    const std::optional<MatchConfig> &roomMatch() const { return m_roomMatch; }
    void setRoomMatch(const std::optional<MatchConfig> &match);
    const QStringList &queuePlayers() const { return m_queuePlayers; }
    void setQueuePlayers(const QStringList &players);
    // The signed-in account's id; empty before loading.
    QString myID() const { return m_myID; }
    const QHash<QString, int> &preferredPlayers() const { return m_preferredPlayers; }
    Q_INVOKABLE void setPreferredPlayers(const QString &gameId, int players);
    const QSet<QString> &blocked() const { return m_blocked; }
    const QList<Person> &blockedPeople() const { return m_blockedPeople; }
    const PlayerProgress &progress() const { return m_progress; }

    std::optional<Friend> friendWithId(const QString &id) const;
    Q_INVOKABLE bool isFriend(const QString &id) const;
    QList<Friend> onlineFriends() const;
    // The friend's name, else the last name a social reply gave, else "Joueur".
    Q_INVOKABLE QString name(const QString &userId) const;
    Q_INVOKABLE void toggleInvite(const QString &friendId);
    Q_INVOKABLE void toggleFavorite(const QString &userId);

    // One line in the toast overlay for 3 s.
    Q_INVOKABLE void showToast(const QString &text);
    // A failed request's user text, or the fixed text for a failure without one.
    Q_INVOKABLE void showError(const QString &text);
    void showError(const ApiError &error);
    void showError(std::exception_ptr error);
    // Makes `session` the presented one, first closing an open sheet (then
    // the session follows 0.45 s later; a newer call replaces a pending one).
    void present(const GameSession &session);
    Q_INVOKABLE void present(const QVariant &session);

    // --- Progress and XP (GamesStoreProgress.cpp) ---
    int record(const MatchOutcome &outcome);
    QCoro::Task<> syncProgress();
    Q_INVOKABLE void setStakeWaitlist(bool on);
    Q_INVOKABLE void startDaily();
    bool isDailyDone() const;
    QList<GameMode> recentGames() const;
    GameMode featuredGame() const;
    Q_INVOKABLE int players(const velmorra::GameMode &game) const;

    // --- Realtime dispatch and match routing (GamesStoreDispatch.cpp) ---
    // The socket's event handler: applies one frame of `type`.
    void handle(const QString &type, const QByteArray &frame);
    // Runs on every "hello": resynchronises matches and the room list, then
    // reloads the social graph and the room.
    void onConnected();
    // Runs when the socket goes: without it nothing tells who is there, so
    // no friend shows as online or playing until the next "hello", whatever
    // reloads meanwhile; a friend offline already keeps her last seen.
    void onLinkLost();
    // Hands over the frames buffered for `matchId` in arrival order, then
    // every later frame as it comes. Replaces an earlier listener.
    void addMatchListener(const QString &matchId, MatchListener listener);
    // Later frames of that match are buffered again.
    void removeMatchListener(const QString &matchId);
    int bufferedMatchFrames(const QString &matchId) const { return m_pendingMatchEvents.size(matchId); }
    Q_INVOKABLE void notifyTyping(const QString &userId);

    // --- Social graph (GamesStoreSocial.cpp) ---
    QCoro::Task<> refreshSocial();
    Q_INVOKABLE void toggleRequest(QString userId);
    QCoro::Task<> loadRequests();
    // Requests are taken by value: callers pass entries of the lists these
    // operations replace.
    void accept(FriendRequest request);
    void decline(FriendRequest request);
    Q_INVOKABLE void declineAll();
    void cancelRequest(FriendRequest request);
    Q_INVOKABLE void acceptRequest(const QString &userId);
    Q_INVOKABLE void declineRequest(const QString &userId);
    Q_INVOKABLE void cancelRequestTo(const QString &userId);
    // Requests the Facebook link found already pending.
    void addSentRequests(const QStringList &userIds);

    // --- Messages and notifications (GamesStoreMessages.cpp) ---
    Q_INVOKABLE void send(const QString &text, const QString &userId);
    void sendGif(const GifMedia &gif, const QString &userId);
    Q_INVOKABLE void sendGif(const QVariant &gif, const QString &userId);
    Q_INVOKABLE void react(const QString &messageId, const QString &emoji, const QString &userId);
    // Where the signed-in account's recent GIFs are kept; the shared key
    // before anyone signs in.
    QString gifRecentsKey() const;
    QCoro::Task<> loadMessages(QString userId);
    // Nothing is sent when nothing is unread and the thread ends where the
    // last mark left it: that mark said it all.
    Q_INVOKABLE void markRead(QString userId);
    Q_INVOKABLE void sendInvite(const velmorra::GameMode &game, const QString &userId);
    QCoro::Task<> refreshNotifications();
    Q_INVOKABLE void markNotificationsRead();
    Q_INVOKABLE void clearNotifications();
    void open(AppNotification notification);
    Q_INVOKABLE void openNotification(const QString &notificationId);
    // The router of notification taps and notification rows.
    void openAlert(const QString &kind, const std::optional<QString> &fromId, const std::optional<QString> &roomCode);
    QStringList conversationIDs() const;
    int totalUnread() const;
    bool messagesSeen() const { return m_messagesSeen; }
    void setMessagesSeen(bool seen);
    // The chat with `userId` is on screen: the messages tab is shown and
    // seen, with that chat at the top of its path. A message is marked read
    // by looking only then.
    bool chatOnScreen(const QString &userId) const;

    // --- Rooms and matchmaking (GamesStoreRooms.cpp) ---
    GameRoom makeRoom(const Wire::Room &room) const;
    // Nothing while an earlier creation is under way.
    Q_INVOKABLE void createRoom(const velmorra::GameMode &game, bool isPublic, int maxPlayers,
                                const velmorra::MatchSettings &settings);
    bool isCreatingRoom() const { return m_creatingRoom; }
    // Nothing on success, else the text to show. A code already being
    // joined sends nothing more and gives nothing: its first join answers.
    QCoro::Task<std::optional<QString>> joinRoom(QString code);
    Q_INVOKABLE void join(const QString &code);
    Q_INVOKABLE void joinInvite(const QString &code);
    void joinInvite(const std::optional<QString> &code);
    Q_INVOKABLE void dismissInvite();
    Q_INVOKABLE void leaveRoom();
    Q_INVOKABLE void setReady(bool ready);
    Q_INVOKABLE void kick(QString userId);
    // A lobby action behind the choices made before it; a failed one drops
    // it. The match arrives as `roomMatch`.
    Q_INVOKABLE void startRoomMatch();
    Q_INVOKABLE void inviteToRoom(const QString &userId);
    // A lobby action on the current room: "rooms/{code}/{action}", PATCH when
    // `method` is "PATCH", else POST; the reply's room replaces the current
    // one unless a later form of it is shown. The lobby's requests go one at
    // a time in the order made, so the server takes the person's choices in
    // that order; a ready or settings request still waiting gives way to a
    // newer one, unless a start waits between them.
    Q_INVOKABLE void roomAction(const QString &action, const QJsonObject &body, const QString &method);
    // PATCHes all six settings, as a lobby action; after its failure the room
    // is reloaded, so the host sees what the server holds.
    Q_INVOKABLE void changeRoomSettings(const velmorra::MatchSettings &settings);
    QCoro::Task<> resyncRoom();
    QCoro::Task<> refreshPublicRooms();
    Q_INVOKABLE void watchPublicRooms();
    Q_INVOKABLE void unwatchPublicRooms();
    Q_INVOKABLE void startQueue(const velmorra::GameMode &game, int players);
    Q_INVOKABLE void cancelQueue();

    // --- Search, safety, ranking and privacy (GamesStoreSafety.cpp) ---
    QCoro::Task<> search(QString query);
    Q_INVOKABLE void startSearch(const QString &query);
    QList<Friend> friendResults(const QString &query) const;
    QList<Person> peopleResults(const QString &query) const;
    Q_INVOKABLE QVariantList friendResultList(const QString &query) const;
    Q_INVOKABLE QVariantList peopleResultList(const QString &query) const;
    QCoro::Task<std::optional<ProfileTarget>> profile(QString userId);
    Q_INVOKABLE void removeFriend(QString id, QString name);
    Q_INVOKABLE void block(QString id, QString name);
    Q_INVOKABLE void unblock(QString id, QString name);
    // Sends the reason chosen; thanks once the server has taken the report.
    Q_INVOKABLE void report(const QString &id, const QString &name, const QString &reason);
    Q_INVOKABLE void toggleReaction(const QString &feedId);
    QCoro::Task<> refreshRanking();
    QList<RankEntry> friendsRanking() const;
    // Sends the seven account switches; while an update is on its way, the
    // next one waits for it and carries the latest values.
    Q_INVOKABLE void pushPrivacy();
    QCoro::Task<> syncPrivacy();
    Q_INVOKABLE void goToFacebookLink();
    // Links the Facebook account; its toasts and pending requests come back here.
    Q_INVOKABLE void connectFacebook();
    FacebookLink::StoreHooks facebookHooks();

    // --- Account loading and start-up (GamesStoreStartup.cpp) ---
    void load(const std::optional<Account> &account);
    Q_INVOKABLE void load(const velmorra::Account &account);
    void startSocial();
    bool isReplaced() const { return m_replaced; }
    // The person is back at this window (a tap, the window's focus): a
    // replaced connection opens again; otherwise nothing happens, so a
    // connection waiting out its back-off keeps waiting.
    Q_INVOKABLE void comeBack();

    // The asynchronous operations started from QML, which cannot await.
    Q_INVOKABLE void reloadSocial() { refreshSocial(); }
    Q_INVOKABLE void reloadRequests() { loadRequests(); }
    Q_INVOKABLE void reloadNotifications() { refreshNotifications(); }
    Q_INVOKABLE void reloadRanking() { refreshRanking(); }
    Q_INVOKABLE void reloadPublicRooms() { refreshPublicRooms(); }
    Q_INVOKABLE void reloadProgress() { syncProgress(); }
    Q_INVOKABLE void reloadMessages(const QString &userId) { loadMessages(userId); }

signals:
    void tabChanged();
    void friendsChanged();
    void requestsChanged();
    void requestCountChanged();
    void receivedRequestsChanged();
    void outgoingRequestsChanged();
    void favoritesChanged();
    void inviteChanged();
    void notificationsChanged();
    void unreadNotificationsChanged();
    void conversationsChanged();
    void unreadChanged();
    void messagesPathChanged();
    void messagesSeenChanged();
    void profilePathChanged();
    void highlightFacebookChanged();
    void typingChanged();
    void sentRequestsChanged();
    void reactedChanged();
    void feedChanged();
    void suggestionsChanged();
    void searchResultsChanged();
    void worldRankingChanged();
    void myWorldRankChanged();
    void friendsRankingChanged();
    void sheetChanged();
    void sessionChanged();
    void playPathChanged();
    void stakeModeChanged();
    void toastChanged();
    void replacedChanged();
    void publicRoomsChanged();
    void currentRoomChanged();
    void invitedAtCreationChanged();
    void roomMatchChanged();
    void queuePlayersChanged();
    void myIDChanged();
    void preferredPlayersChanged();
    void blockedChanged();
    void blockedPeopleChanged();
    void progressChanged();
    // A text message the server did not take, as it was sent (trimmed).
    void sendFailed(const QString &userId, const QString &text);

private:
    // QML views of the state.
    int tabIndex() const { return int(m_tab); }
    void setTabIndex(int index);
    QVariantList friendList() const;
    QVariantList onlineFriendList() const;
    QVariantList requestList() const;
    QVariantList receivedRequestList() const;
    QVariantList outgoingRequestList() const;
    QStringList favoriteList() const;
    QVariant inviteValue() const;
    QVariantList notificationList() const;
    QVariantMap conversationMap() const;
    QVariantMap unreadMap() const;
    QVariantList profilePathList() const;
    void setProfilePathList(const QVariantList &path);
    QStringList typingList() const;
    QStringList sentRequestList() const;
    QStringList reactedList() const;
    QVariantList feedList() const;
    QVariantList suggestionList() const;
    QVariantList searchResultList() const;
    QVariantList worldRankingList() const;
    QVariantList friendsRankingList() const;
    QVariant sheetValue() const;
    void setSheetValue(const QVariant &sheet);
    QVariant sessionValue() const;
    void setSessionValue(const QVariant &session);
    QVariantList playPathList() const;
    void setPlayPathList(const QVariantList &path);
    QString toastText() const { return m_toast.value_or(QString()); }
    QVariantList publicRoomList() const;
    QVariant currentRoomValue() const;
    QVariant roomMatchValue() const;
    void setRoomMatchValue(const QVariant &match);
    QVariantMap preferredPlayerMap() const;
    QStringList blockedList() const;
    QVariantList blockedPeopleList() const;
    QVariantList recentGameList() const;

    // Writers that publish.
    void setFriends(const QList<Friend> &friends);
    void setRequests(const QList<FriendRequest> &requests);
    void setRequestCount(int count);
    void setReceivedRequests(const QList<FriendRequest> &requests);
    void setOutgoingRequests(const QList<FriendRequest> &requests);
    void setInvite(const std::optional<GameInvite> &invite);
    void setNotifications(const QList<AppNotification> &notifications);
    // Every assignment, an unchanged one too, also sets the icon badge.
    void setUnreadNotifications(int count);
    void setConversation(const QString &userId, const QList<ChatMessage> &messages);
    void setUnread(const QHash<QString, int> &unread);
    void setHighlightFacebook(bool on);
    void setTyping(const QSet<QString> &typing);
    void setSentRequests(const QSet<QString> &ids);
    void setReacted(const QSet<QString> &ids);
    void setFeed(const QList<FeedItem> &feed);
    void setSuggestions(const QList<Person> &people);
    void setSearchResults(const QList<Person> &people);
    void setBlocked(const QSet<QString> &ids);
    void setBlockedPeople(const QList<Person> &people);
    void setPublicRooms(const QList<GameRoom> &rooms);
    void setProgress(const PlayerProgress &progress);
    void setToast(const std::optional<QString> &text);

    std::optional<QString> token();
    QString today() const;
    static QString failureText(std::exception_ptr error, const QString &fallback);

    // Dispatch helpers.
    // The user's own progress and the world ranking, read again with the
    // friends after a reconnection: the turn of the week clears everyone's
    // weekly points and says so with a "social" frame, which may have been
    // missed while the socket was down.
    QCoro::Task<> refreshStandings();
    void handleRoomEvent(const QByteArray &frame);
    void handleMatchEvent(const QByteArray &frame);
    void handleMessageEvent(const QString &userId, const ChatMessage &message);
    void startTyping(const QString &userId);

    // Message helpers.
    void append(const ChatMessage &message, const QString &userId);
    void offerInvite(const ChatMessage &message, const QString &fromId);
    QCoro::Task<> post(QJsonObject body, QString userId);
    // The read mark of a conversation whose newest message shown is of
    // `seenUpTo`; one that finds the server down waits for its return.
    QCoro::Task<> postRead(QString userId, QDateTime seenUpTo);
    // What could not reach the server while it was down, asked once now that
    // it is back: the histories, then the read marks of the conversations
    // that hold nothing newer than what was seen (the server marks all it
    // holds), before the counts are read again.
    QCoro::Task<> askMissedMessages();

    // Room helpers.
    struct RoomRequest {
        QString code;
        QString action;
        QString method;
        QJsonObject body;
    };
    // Makes the server's room current unless the room shown is a later form
    // (by revision); an equal one applies, as the server's answer to a
    // change it did not make.
    void showRoom(const Wire::Room &room);
    void enter(const Wire::Room &room);
    // Creates and enters a room, then invites the marked friends and
    // `alsoInvite`; false when the room could not be created.
    QCoro::Task<bool> createRoomTask(GameMode game, bool isPublic, int maxPlayers, MatchSettings settings,
                                     std::optional<QString> alsoInvite);
    void queueRoomRequest(const RoomRequest &request);
    QCoro::Task<> sendRoomRequests();
    void saveDismissedInvites();

    // Fire-and-forget request whose outcome is ignored.
    void fireAndForget(const QString &method, const QString &path, std::optional<QJsonObject> body);
    QCoro::Task<> ignoreOutcome(QString method, QString path, std::optional<QJsonObject> body);
    // A social write whose outcome the next social reload repairs: a failure
    // shows its error, a success `successToast` (when not empty).
    void writeThenRefresh(QString method, QString path, std::optional<QJsonObject> body, QString successToast);

    QCoro::Task<> afterConnect();
    QCoro::Task<> startupSyncs();

    Api &m_api;
    SessionToken &m_token;
    Defaults &m_defaults;
    Clock &m_clock;
    GamesServices m_services;

    GamesTab m_tab = GamesTab::play;
    QList<Friend> m_friends;
    QList<FriendRequest> m_requests;
    int m_requestCount = 0;
    QList<FriendRequest> m_receivedRequests;
    QList<FriendRequest> m_outgoingRequests;
    QSet<QString> m_favorites;
    std::optional<QString> m_favoritesKey;
    QString m_gifRecentsKey;
    QSet<QString> m_handledRequests;
    std::optional<GameInvite> m_invite;
    QList<AppNotification> m_notifications;
    int m_unreadNotifications = 0;
    QHash<QString, QList<ChatMessage>> m_conversations;
    QHash<QString, int> m_unread;
    QStringList m_messagesPath;
    bool m_messagesSeen = true;
    // Conversations whose read mark or history found the server down; a read
    // mark with the date of the newest message seen.
    QHash<QString, QDateTime> m_missedReads;
    QSet<QString> m_missedHistories;
    // The newest message of each thread as its latest read mark went out;
    // dropped when a mark fails, so that the next look sends it again.
    QHash<QString, QString> m_readThrough;
    QList<ProfileRoute> m_profilePath;
    bool m_highlightFacebook = false;
    QSet<QString> m_typing;
    QSet<QString> m_sentRequests;
    QSet<QString> m_reacted;
    QList<FeedItem> m_feed;
    QList<Person> m_suggestions;
    QList<Person> m_searchResults;
    QList<RankEntry> m_worldRanking;
    int m_myWorldRank = 0;
    QHash<QString, QString> m_names;
    QSet<QString> m_dismissedInvites;
    // The same ids, oldest dismissal first: the saved list keeps the newest.
    QStringList m_dismissedOrder;
    QHash<QString, TimerHandle> m_typingClears;
    std::optional<GamesSheet> m_sheet;
    std::optional<GameSession> m_session;
    QList<PlayRoute> m_playPath;
    bool m_stakeMode = false;
    bool m_replaced = false;
    std::optional<QString> m_toast;
    QList<GameRoom> m_publicRooms;
    std::optional<GameRoom> m_currentRoom;
    // The revision of the server's room behind `m_currentRoom`; none without
    // a room or from a server that does not number its changes.
    std::optional<qint64> m_roomRevision;
    // The lobby requests not sent yet, in the order made.
    QList<RoomRequest> m_roomRequests;
    bool m_sendingRoomRequests = false;
    // The code of the room whose start is on its way; empty: none.
    QString m_startOnItsWayIn;
    QSet<QString> m_invitedAtCreation;
    std::optional<MatchConfig> m_roomMatch;
    QStringList m_queuePlayers;
    QString m_myID;
    QHash<QString, int> m_preferredPlayers;
    QSet<QString> m_blocked;
    QList<Person> m_blockedPeople;
    PlayerProgress m_progress;
    std::optional<QString> m_progressKey;
    int m_roomListViewers = 0;
    // Orders the social answers against the presence frames, and knows
    // whether the socket is down.
    PresenceLedger m_presence;
    std::map<QString, MatchListener> m_matchListeners;
    MatchEventBuffer m_pendingMatchEvents;

    TimerHandle m_pendingPresent;
    // Codes of rooms being joined or created: their "room" frames may
    // install the room before the reply does.
    QSet<QString> m_joiningRooms;
    // Raised by every search: a reply to an older query is dropped.
    quint64 m_searchGeneration = 0;
    // Raised by every waiting-list tap: only the latest one's reply applies.
    quint64 m_waitlistGeneration = 0;
    bool m_dailyStarting = false;
    bool m_creatingRoom = false;
    // One settings update at a time; changes made meanwhile go out after it,
    // with the values of that moment.
    bool m_sendingPrivacy = false;
    bool m_privacyAgain = false;

    // The reloads that live frames ask for, merged (last: they run the
    // operations above).
    MergedReload m_socialReload;
    MergedReload m_progressReload;
    MergedReload m_rankingReload;
    MergedReload m_notificationsReload;
};

} // namespace velmorra

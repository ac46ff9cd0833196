/*
 * Assembles what a player sees of others: the social snapshot, request lists, search results,
 * profiles and the weekly ranking. It joins the social and privacy stores with accounts, progress,
 * presence and conversations, leaving out people whose account is not found and applying blocks
 * and visibility switches where they matter. Snapshot and ranking answers are kept as serialized
 * bytes, tied to change counters. After a change, sendSocial tells clients that their social data
 * is out of date.
 */
#include "social/SocialService.h"

#include "accounts/AccountStore.h"
#include "accounts/ProgressStore.h"
#include "base/Database.h"
#include "base/ServerContext.h"
#include "chat/Messenger.h"
#include "core/TextFold.h"
#include "realtime/RealtimeHub.h"

#include <QJsonDocument>
#include <QSet>
#include <QStringMatcher>

namespace velmorra::server {

namespace {

constexpr int RequestsPerWindow = 20;
constexpr qint64 RequestWindowMs = 10 * 60 * 1000;
constexpr int TypingFramesPerWindow = 30;
constexpr qint64 TypingWindowMs = 60 * 1000;

// The game played most often in the history, the latest on a tie.
std::optional<QString> favoriteGame(const PlayerProgress &progress)
{
    QHash<QString, int> counts;
    std::optional<QString> favorite;
    int best = 0;
    for (const auto &record : progress.history) // newest first
        counts[record.gameID]++;
    // A second pass in the same order settles ties: for A, B, B, A, newest first, both count 2, A
    // is met first and sets the best to 2, and B does not exceed it. An empty history gives no
    // favorite.
    for (const auto &record : progress.history) {
        if (counts.value(record.gameID) > best) {
            best = counts.value(record.gameID);
            favorite = record.gameID;
        }
    }
    return favorite;
}

} // namespace

// A stamp must cover everything its answer is built from. A snapshot or ranking that starts to
// read another source needs that source in its stamp, or a kept answer could outlive a change
// there. The stamps refer to the context, which must outlive the service.
SocialService::SocialService(ServerContext &context)
    : ctx(context), store(context.db), privacy(context.db),
      requestLimit(context.clock, RequestsPerWindow, RequestWindowMs),
      typingLimit(context.clock, TypingFramesPerWindow, TypingWindowMs),
      // A snapshot reads only the database and presence.
      m_snapshots([&context] { return KeptAnswers::Stamp{context.db.changesRun(), context.realtime.presence().changes()}; },
                  KeptSnapshotBytes),
      // A ranking reads only the database.
      m_rankings([&context] { return KeptAnswers::Stamp{context.db.changesRun(), 0}; }, KeptRankingBytes)
{
}

std::optional<qint64> SocialService::parseId(const QString &text)
{
    // Eighteen digits at most, as 999999999999999999 still fits a qint64 and the conversion cannot
    // overflow. Only ASCII digits pass, so signs, spaces and the digits of other scripts are
    // refused.
    if (text.isEmpty() || text.size() > 18 || !std::all_of(text.cbegin(), text.cend(), [](QChar c) {
            return c >= u'0' && c <= u'9';
        }))
        return std::nullopt;
    const auto id = text.toLongLong();
    // Zero is refused, while leading zeros are accepted: "007" is player 7.
    return id > 0 ? std::optional(id) : std::nullopt;
}

std::optional<QString> SocialService::nameOf(qint64 userId) const
{
    const auto account = ctx.accounts.find(userId);
    return account ? std::optional(account->pseudo) : std::nullopt;
}

Wire::Status SocialService::statusOf(qint64 userId) const
{
    return ctx.realtime.presence().statusOf(userId);
}

std::optional<Wire::PersonDTO> SocialService::person(qint64 viewer, qint64 other,
                                                     std::optional<QDateTime> date) const
{
    // Without an account there is no entry; the lists built from this skip that person.
    const auto name = nameOf(other);
    if (!name)
        return std::nullopt;
    return Wire::PersonDTO{QString::number(other), *name, store.mutualFriends(viewer, other), date};
}

Wire::RequestsDTO SocialService::requests(qint64 viewer) const
{
    Wire::RequestsDTO out;
    for (const auto &request : store.received(viewer))
        if (const auto p = person(viewer, request.userId, request.date))
            out.received.append(*p);
    for (const auto &request : store.sent(viewer))
        if (const auto p = person(viewer, request.userId, request.date))
            out.sent.append(*p);
    return out;
}

Wire::Social SocialService::snapshot(qint64 viewer) const
{
    Wire::Social out;
    // Each read covers every friend at once: the cost stays the same however many there are.
    const auto friendIds = store.friendsOf(viewer);
    const auto accounts = ctx.accounts.findAll(friendIds);
    QList<qint64> known;
    // Friends without an account are dropped before the bulk reads, and the rest keep the order of
    // the friend list.
    for (const auto friendId : friendIds)
        if (accounts.contains(friendId))
            known.append(friendId);
    const auto progress = ctx.progress.loadAll(known);
    const auto statuses = ctx.realtime.presence().statusesOf(known);
    for (const auto friendId : std::as_const(known)) {
        const auto friendProgress = progress.value(friendId);
        // Integer division, so 0 xp is level 1 and the level rises each time another full
        // XpPerLevel is reached. Profiles use the same formula.
        out.friends.append({QString::number(friendId), accounts.value(friendId).pseudo, statuses.value(friendId),
                            friendProgress.xp / XpPerLevel + 1, friendProgress.weeklyPoints});
    }
    const auto requestLists = requests(viewer);
    out.requests = requestLists.received;
    // Counts the people listed and not the stored requests, so the number agrees with the list
    // when an account is missing.
    out.requestCount = int(requestLists.received.size());
    for (const auto &sent : requestLists.sent)
        out.sentRequests.append(sent.id);
    for (const auto &suggestion : store.friendsOfFriends(viewer, SuggestionCount)) {
        // Hiding from search hides a player from suggestions too. This comes after the limit on
        // suggestions, so the list may be shorter than SuggestionCount.
        if (!privacy.load(suggestion.userId).searchable)
            continue;
        if (const auto p = person(viewer, suggestion.userId, std::nullopt))
            out.suggestions.append(*p);
    }
    QList<Wire::PersonDTO::Slim> blockedPeople;
    for (const auto blockedId : store.blockedBy(viewer)) {
        // The id is listed even when no name is found, so every block stays known to the client;
        // only the named list skips it.
        out.blocked.append(QString::number(blockedId));
        if (const auto name = nameOf(blockedId))
            blockedPeople.append({QString::number(blockedId), *name});
    }
    out.blockedPeople = blockedPeople;
    for (const auto &entry : store.feedFor(viewer)) {
        // The sentence needs both names, so an entry missing either account is left out.
        const auto actor = nameOf(entry.actorId);
        const auto other = nameOf(entry.otherId);
        if (!actor || !other)
            continue;
        out.feed.append({QString::number(entry.id), *actor, QStringLiteral("est maintenant ami avec ") + *other,
                         QStringLiteral("person.2.fill"), entry.date, entry.reactions, entry.reacted});
    }
    out.conversations = ctx.messenger.conversations(viewer);
    return out;
}

QByteArray SocialService::snapshotAnswer(qint64 viewer)
{
    // Kept per viewer, since each one's snapshot differs. The snapshot is built only when no kept
    // answer can be used.
    return m_snapshots.answer(viewer, [&] { return QJsonDocument(snapshot(viewer).toJson()).toJson(QJsonDocument::Compact); });
}

QByteArray SocialService::rankingAnswer(qint64 viewer)
{
    return m_rankings.answer(viewer, [&] { return QJsonDocument(ranking(viewer).toJson()).toJson(QJsonDocument::Compact); });
}

Wire::Search SocialService::search(qint64 viewer, const QString &text) const
{
    Wire::Search out;
    // The app sends handles as it shows them ("@zoe_42"); a pseudo never holds an "@".
    const QString query = QString(text).remove(QLatin1Char('@')).trimmed();
    // An empty pattern is found in every pseudo, so a query of "@" alone would otherwise list
    // everyone.
    if (query.isEmpty())
        return out;
    const auto sent = store.sent(viewer);
    // The query is folded like the stored foldedPseudo; both sides must use the same folding to
    // match.
    const QStringMatcher matcher(folded(query));
    const auto players = store.players();
    for (const auto &player : players) {
        if (out.results.size() == SearchResultCount)
            break;
        // The id and text comparisons come first, so that blocks and privacy are looked up only
        // for players who match.
        if (player.id == viewer || matcher.indexIn(player.foldedPseudo) < 0 || store.eitherBlocked(viewer, player.id)
            || !privacy.load(player.id).searchable)
            continue;
        const bool requested = std::any_of(sent.cbegin(), sent.cend(),
                                           [&](const SocialStore::Request &r) { return r.userId == player.id; });
        out.results.append({QString::number(player.id), player.pseudo, store.mutualFriends(viewer, player.id),
                            store.areFriends(viewer, player.id), requested});
    }
    return out;
}

std::optional<Wire::Profile> SocialService::profile(qint64 viewer, qint64 userId) const
{
    const auto name = nameOf(userId);
    // A missing account and a block in either direction give the same empty result, so the caller
    // cannot tell them apart.
    if (!name || store.eitherBlocked(viewer, userId))
        return std::nullopt;
    const auto progress = ctx.progress.load(userId);
    Wire::Profile out;
    out.id = QString::number(userId);
    out.name = *name;
    out.level = progress.xp / XpPerLevel + 1;
    out.games = progress.played;
    // Capped so that wins never exceed games: 12 wins with 10 games played are shown as 10.
    out.wins = std::min(progress.wins, progress.played);
    out.favorite = favoriteGame(progress);
    out.isFriend = store.areFriends(viewer, userId);
    // Only friends see whether a player is online.
    if (out.isFriend)
        out.status = statusOf(userId);
    out.mutual = store.mutualFriends(viewer, userId);
    return out;
}

Wire::Ranking SocialService::ranking(qint64 viewer) const
{
    Wire::Ranking out;
    const auto standings = ctx.progress.weeklyStandings();
    // Goes through all the standings, even once the world list is full, because the viewer may
    // stand further down: at index 57 their rank is 58. A viewer who is not in the standings
    // leaves myRank untouched.
    for (qsizetype i = 0; i < standings.size(); ++i) {
        const auto &standing = standings.at(i);
        const bool isYou = standing.userId == viewer;
        if (isYou)
            out.myRank = int(i + 1);
        if (out.world.size() < RankingLength)
            out.world.append({QString::number(standing.userId), standing.pseudo, standing.points, isYou});
    }
    return out;
}

void SocialService::sendSocial(const QList<qint64> &userIds)
{
    // Waits for the commit, so a client that fetches its snapshot on this frame finds the change.
    // The frame carries no data. The ids are copied because the callback can run after the
    // caller's list is gone.
    ctx.db.afterCommit([&realtime = ctx.realtime, userIds] {
        const QJsonObject frame{{QStringLiteral("type"), QStringLiteral("social")}};
        QSet<qint64> sent;
        for (const auto userId : userIds)
            if (!sent.contains(userId)) {
                // Callers join overlapping lists, so the ids 4, 9, 4 give two frames, not three.
                sent.insert(userId);
                realtime.sendTo(userId, frame);
            }
    });
}

} // namespace velmorra::server

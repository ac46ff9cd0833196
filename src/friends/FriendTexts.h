#pragma once

#include "games/FriendStatus.h"
#include "games/People.h"

#include <QDateTime>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>

namespace velmorra {

// A status line and the colour family it is drawn in: "playing" (accent),
// "online" (jade), "offline" (tertiary).
struct StatusLine {
    QString text;
    QString tone;
    bool operator==(const StatusLine &) const = default;
};

// The derived texts of the friends screens, each written once here.
namespace FriendTexts {

// "Joue avec tes proches", else "2 en ligne · 5 amis".
QString subtitle(int friends, int online);
// A friend row's and the player card's status line as of `now`: an offline
// friend whose last-seen time is unknown reads "Hors ligne", not
// "Hors ligne · hors ligne".
StatusLine status(const FriendStatus &status, const QDateTime &now);
// Rows and the card: "1 ami en commun", "3 amis en commun";
// below 1, "Joueur VELMORRA".
QString mutualFriends(int mutual);
// Suggestion cards and received requests: "3 en commun" (no plural form);
// below 1, "Joueur VELMORRA".
QString inCommon(int mutual);
// "@" and the pseudo without accents, in lower case: "Zoé_42" gives "@zoe_42".
QString handle(const QString &pseudo);
QString shareText(const QString &pseudo);
// Wins per hundred games, truncated, 0 without games; not clamped.
int winRate(int games, int wins);

// The requests banner's line under its title.
QString bannerLine(int requestCount, const QStringList &requestNames, int sentCount);
// The count badge: the number, or "99+" from 100.
QString badgeText(int requestCount);
// Width of the stacked avatars for `loaded` requests: one to three discs.
int avatarStackWidth(int loaded);

// A received request's line: "2 en commun · 3 h", "hier", "Joueur VELMORRA".
QString requestDetail(const FriendRequest &request, const QDateTime &now);
// A sent request's line: "En attente", or "Envoyée il y a 3 h".
QString sentLine(const FriendRequest &request, const QDateTime &now);
// Requests whose name holds `query` once trimmed and rid of "@", ignoring
// case and accents; all of them when nothing is left.
QList<FriendRequest> filterRequests(const QList<FriendRequest> &requests, const QString &query);
// The empty text of a requests tab (0 received, 1 sent) for the raw query.
QString emptyRequests(int tab, const QString &query);
// The requests page opens on the sent tab only when nothing received is
// pending and a sent request is known.
int firstRequestsTab(int requestCount, int sentCount);

// The Facebook row's line under "Facebook".
QString facebookDetail(bool busy, bool linked, int friendsToAdd);
// The Facebook friends to offer: neither friends nor blocked, in their order.
QList<Person> facebookOffers(const QList<Person> &facebookFriends, const QList<Friend> &friends,
                             const QSet<QString> &blocked);

} // namespace FriendTexts

} // namespace velmorra

/*
 * Derives the French wording of the friends screens, along with a few values that go with it, such
 * as the win rate, the avatar stack width and the filtered lists. The functions keep no state:
 * counts, records and the current time all come in as arguments, so a text ages only when its
 * caller asks again with a later `now`. Lines about people share the same fallback wording when
 * there is nothing to say about mutual friends.
 */
#include "friends/FriendTexts.h"

#include "core/TextFold.h"
#include "games/RelativeTime.h"

#include <algorithm>

namespace velmorra::FriendTexts {

namespace {

const QString player = QStringLiteral("Joueur VELMORRA");
const QString dot = QStringLiteral(" · ");

QString plural(int n)
{
    // Zero would take an "s" here, so the callers deal with it before asking.
    return n == 1 ? QString() : QStringLiteral("s");
}

} // namespace

QString subtitle(int friends, int online)
{
    if (friends == 0)
        return QStringLiteral("Joue avec tes proches");
    return QStringLiteral("%1 en ligne · %2 ami%3").arg(online).arg(friends).arg(plural(friends));
}

StatusLine status(const FriendStatus &status, const QDateTime &now)
{
    switch (status.kind) {
    case FriendStatus::Kind::playing:
        return {QStringLiteral("Joue à ") + status.text, QStringLiteral("playing")};
    case FriendStatus::Kind::online:
        return {QStringLiteral("En ligne"), QStringLiteral("online")};
    case FriendStatus::Kind::offline:
        break;
    }
    const QString lastSeen = status.lastSeenText(now);
    // Compares with the exact wording of lastSeenText, so the two must change together or the
    // doubled line comes back.
    if (lastSeen == QLatin1String("hors ligne"))
        return {QStringLiteral("Hors ligne"), QStringLiteral("offline")};
    return {QStringLiteral("Hors ligne · ") + lastSeen, QStringLiteral("offline")};
}

QString mutualFriends(int mutual)
{
    if (mutual < 1)
        return player;
    return QStringLiteral("%1 ami%2 en commun").arg(mutual).arg(plural(mutual));
}

QString inCommon(int mutual)
{
    return mutual < 1 ? player : QString::number(mutual) + QStringLiteral(" en commun");
}

QString handle(const QString &pseudo)
{
    // Splits accented letters into a base and a combining mark, so the loop can drop the mark and
    // keep the letter.
    const QString decomposed = pseudo.normalized(QString::NormalizationForm_D);
    QString plain;
    plain.reserve(decomposed.size());
    for (const QChar c : decomposed) {
        if (c.category() != QChar::Mark_NonSpacing)
            plain.append(c);
    }
    return QLatin1Char('@') + plain.toLower();
}

QString shareText(const QString &pseudo)
{
    return QStringLiteral("Ajoute-moi sur VELMORRA Games : ") + handle(pseudo);
}

int winRate(int games, int wins)
{
    // The product is taken in 64 bits, as an int would overflow beyond about 21 million wins. 2
    // wins in 3 games give 200 / 3, so 66.
    return games >= 1 ? int(qint64(wins) * 100 / games) : 0;
}

QString bannerLine(int requestCount, const QStringList &requestNames, int sentCount)
{
    // With nothing received, the line speaks of the sent requests instead.
    if (requestCount < 1) {
        return QString::number(sentCount) + QStringLiteral(" envoyée") + (sentCount >= 2 ? QStringLiteral("s") : QString())
               + QStringLiteral(" · en attente de réponse");
    }
    // The count and the names are separate inputs, and the count may be known before any name is.
    if (requestNames.isEmpty())
        return QString::number(requestCount) + QStringLiteral(" en attente");
    const QString &first = requestNames.first();
    if (requestCount == 1)
        return first + QStringLiteral(" veut t'ajouter");
    // Needs the second name as well; a count of 2 with one name falls through to "et 1 autre".
    if (requestCount == 2 && requestNames.size() >= 2)
        return first + QStringLiteral(" et ") + requestNames.at(1);
    // Derived from the count, not from the names at hand: 5 requests with 2 names read "et 4
    // autres".
    const int others = requestCount - 1;
    return first + QStringLiteral(" et %1 autre%2").arg(others).arg(others >= 2 ? QStringLiteral("s") : QString());
}

QString badgeText(int requestCount)
{
    return requestCount < 100 ? QString::number(requestCount) : QStringLiteral("99+");
}

int avatarStackWidth(int loaded)
{
    // The first disc takes 38 and each further one adds 20: 38, 58, then 78. The clamp gives 0 the
    // width of one disc and 7 that of three.
    return 38 + 20 * (std::clamp(loaded, 1, 3) - 1);
}

QString requestDetail(const FriendRequest &request, const QDateTime &now)
{
    QStringList parts;
    if (request.mutual >= 1)
        parts.append(inCommon(request.mutual));
    // Cuts "il y a 3 h" down to "3 h" to keep the line short; a text without that prefix, such as
    // "hier", passes unchanged.
    if (request.date)
        parts.append(relativeTime(*request.date, now).remove(QStringLiteral("il y a ")));
    return parts.isEmpty() ? player : parts.join(dot);
}

QString sentLine(const FriendRequest &request, const QDateTime &now)
{
    if (!request.date)
        return QStringLiteral("En attente");
    return QStringLiteral("Envoyée ") + relativeTime(*request.date, now);
}

QList<FriendRequest> filterRequests(const QList<FriendRequest> &requests, const QString &query)
{
    QString q = query.trimmed();
    // Removes "@" wherever it stands, because handles show one but the names searched are compared
    // without it.
    q.remove(QLatin1Char('@'));
    if (q.isEmpty())
        return requests;
    QList<FriendRequest> out;
    for (const auto &r : requests) {
        if (foldedContains(r.name, q))
            out.append(r);
    }
    return out;
}

QString emptyRequests(int tab, const QString &query)
{
    if (!query.isEmpty())
        return QStringLiteral("Aucune demande pour « ") + query + QStringLiteral(" ».");
    return tab == 0 ? QStringLiteral("Aucune demande en attente.") : QStringLiteral("Tu n'as aucune demande en cours.");
}

int firstRequestsTab(int requestCount, int sentCount)
{
    return requestCount == 0 && sentCount > 0 ? 1 : 0;
}

QString facebookDetail(bool busy, bool linked, int friendsToAdd)
{
    // Tested first, so a connection in progress hides both the linked state and the count.
    if (busy)
        return QStringLiteral("Connexion en cours…");
    if (!linked)
        return QStringLiteral("Retrouve tes amis qui jouent déjà");
    if (friendsToAdd >= 1)
        return QStringLiteral("Lié · %1 ami%2 à ajouter").arg(friendsToAdd).arg(plural(friendsToAdd));
    return QStringLiteral("Lié à ton compte");
}

QList<Person> facebookOffers(const QList<Person> &facebookFriends, const QList<Friend> &friends,
                             const QSet<QString> &blocked)
{
    // Collecting the ids in a set avoids walking the whole friend list for each Facebook friend.
    QSet<QString> friendIds;
    for (const auto &f : friends)
        friendIds.insert(f.id);
    QList<Person> out;
    for (const auto &p : facebookFriends) {
        if (!friendIds.contains(p.id) && !blocked.contains(p.id))
            out.append(p);
    }
    return out;
}

} // namespace velmorra::FriendTexts

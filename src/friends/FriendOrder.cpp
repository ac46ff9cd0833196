/*
 * Filters, counts and sorts friends for display. passes is the single membership rule: visible
 * applies it to build the list and counts applies it once per filter, so with the same input a
 * filter's number equals its rows. visible and strip share the French name comparison but weigh
 * presence and favourites in opposite order. Results are new lists, and the inputs stay untouched.
 */
#include "friends/FriendOrder.h"

#include <QCollator>
#include <QLocale>

#include <algorithm>

namespace velmorra::FriendOrder {

namespace {

const QCollator &frenchCollator()
{
    // Built once on first use and then shared, since a sort compares names many times.
    static const QCollator collator = [] {
        QCollator c{QLocale(QLocale::French, QLocale::France)};
        c.setCaseSensitivity(Qt::CaseInsensitive);
        return c;
    }();
    return collator;
}

int presenceRank(const FriendStatus &status)
{
    switch (status.kind) {
    case FriendStatus::Kind::playing:
        return 0;
    case FriendStatus::Kind::online:
        return 1;
    case FriendStatus::Kind::offline:
        return 2;
    }
    return 2;
}

bool isPlaying(const Friend &f)
{
    return f.status.kind == FriendStatus::Kind::playing;
}

} // namespace

std::optional<FriendFilter> filterNamed(const QString &name)
{
    // Searches through nameOf, so both directions share one set of names; the match is
    // case-sensitive.
    for (auto f : {FriendFilter::all, FriendFilter::online, FriendFilter::playing, FriendFilter::favorites}) {
        if (nameOf(f) == name)
            return f;
    }
    return std::nullopt;
}

QString nameOf(FriendFilter filter)
{
    switch (filter) {
    case FriendFilter::all:
        return QStringLiteral("all");
    case FriendFilter::online:
        return QStringLiteral("online");
    case FriendFilter::playing:
        return QStringLiteral("playing");
    case FriendFilter::favorites:
        return QStringLiteral("favorites");
    }
    return {};
}

bool passes(const Friend &f, FriendFilter filter, const QSet<QString> &favorites)
{
    switch (filter) {
    case FriendFilter::all:
        return true;
    case FriendFilter::online:
        // A playing friend counts as online too.
        return f.status.kind != FriendStatus::Kind::offline;
    case FriendFilter::playing:
        return isPlaying(f);
    case FriendFilter::favorites:
        return favorites.contains(f.id);
    }
    return false;
}

int compareNames(const QString &a, const QString &b)
{
    return frenchCollator().compare(a, b);
}

QList<Friend> visible(const QList<Friend> &friends, FriendFilter filter, const QSet<QString> &favorites)
{
    QList<Friend> out;
    for (const auto &f : friends) {
        if (passes(f, filter, favorites))
            out.append(f);
    }
    // The 10 must stay above the largest presence rank, 2. Favourites get 0 to 2 and the others 10
    // to 12, so an offline favourite (2) still comes before a playing friend who is not one (10).
    const auto key = [&](const Friend &f) { return presenceRank(f.status) + (favorites.contains(f.id) ? 0 : 10); };
    std::stable_sort(out.begin(), out.end(), [&](const Friend &a, const Friend &b) {
        const int ka = key(a);
        const int kb = key(b);
        if (ka != kb)
            return ka < kb;
        return compareNames(a.name, b.name) < 0;
    });
    return out;
}

QHash<FriendFilter, int> counts(const QList<Friend> &friends, const QSet<QString> &favorites)
{
    QHash<FriendFilter, int> out;
    for (auto filter : {FriendFilter::all, FriendFilter::online, FriendFilter::playing, FriendFilter::favorites}) {
        // The filters overlap: a playing favourite adds one to all four counts.
        out.insert(filter, int(std::count_if(friends.begin(), friends.end(),
                                             [&](const Friend &f) { return passes(f, filter, favorites); })));
    }
    return out;
}

QList<Friend> strip(const QList<Friend> &onlineFriends, const QSet<QString> &favorites)
{
    // Nothing is filtered here, so the caller must pass online friends already selected.
    QList<Friend> out = onlineFriends;
    std::stable_sort(out.begin(), out.end(), [&](const Friend &a, const Friend &b) {
        // Presence outranks favourites, the reverse of visible: a playing friend who is not a
        // favourite comes before a favourite who is merely online.
        if (isPlaying(a) != isPlaying(b))
            return isPlaying(a);
        const bool favA = favorites.contains(a.id);
        const bool favB = favorites.contains(b.id);
        if (favA != favB)
            return favA;
        return compareNames(a.name, b.name) < 0;
    });
    return out;
}

} // namespace velmorra::FriendOrder

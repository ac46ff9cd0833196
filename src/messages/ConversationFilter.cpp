/*
 * Decides which conversations and friends the message lists show, and in what order. The functions
 * keep no state: the caller passes in the ids, the unread counts and a way to look up names.
 * Whether a search is running and what text it matches are worked out separately, so a query can
 * count as a search and still have an empty needle.
 */
#include "messages/ConversationFilter.h"

#include "core/TextFold.h"

#include <QCollator>
#include <QLocale>

#include <algorithm>

namespace velmorra::ConversationFilter {

namespace {

QString trimSpacesAndTabs(const QString &text)
{
    qsizetype from = 0;
    qsizetype to = text.size();
    auto blank = [](QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t'); };
    while (from < to && blank(text.at(from)))
        ++from;
    // The `to > from` bound matters for blank text: with " \t" the first loop moves `from` to 2,
    // this one stops at once, and the result is empty.
    while (to > from && blank(text.at(to - 1)))
        --to;
    return text.mid(from, to - from);
}

bool connected(const Friend &f)
{
    return f.status.kind != FriendStatus::Kind::offline;
}

} // namespace

bool isSearching(const QString &query)
{
    return !trimSpacesAndTabs(query).isEmpty();
}

QString needle(const QString &query)
{
    return query.trimmed().remove(QLatin1Char('@'));
}

QStringList shown(const QStringList &ids, const QHash<QString, int> &unread, const QString &query, bool unreadOnly,
                  const std::function<QString(const QString &)> &nameOf)
{
    const bool searching = isSearching(query);
    const QString wanted = needle(query);
    QStringList out;
    for (const auto &id : ids) {
        // An id missing from `unread` reads as 0 and so counts as read.
        if (unreadOnly && unread.value(id) < 1)
            continue;
        // For the query "@" a search is running but the needle is empty; the name test is then
        // skipped and the conversations stay listed.
        if (searching && !wanted.isEmpty() && !foldedContains(nameOf(id), wanted))
            continue;
        out.append(id);
    }
    return out;
}

QList<Friend> newChats(const QString &query, const QList<Friend> &matches, const QStringList &conversationIds)
{
    if (!isSearching(query))
        return {};
    QList<Friend> out;
    for (const auto &f : matches) {
        // Counts only friends already kept, so those skipped for having a conversation do not use
        // up the limit.
        if (out.size() == newChatsShown)
            break;
        if (!conversationIds.contains(f.id))
            out.append(f);
    }
    return out;
}

QList<Friend> newMessageOrder(QList<Friend> friends)
{
    QCollator collator{QLocale(QLocale::French, QLocale::France)};
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::stable_sort(friends.begin(), friends.end(), [&](const Friend &a, const Friend &b) {
        if (connected(a) != connected(b))
            return connected(a);
        return collator.compare(a.name, b.name) < 0;
    });
    return friends;
}

} // namespace velmorra::ConversationFilter

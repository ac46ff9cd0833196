#pragma once

#include "games/People.h"

#include <QDateTime>
#include <QString>

#include <optional>

namespace velmorra::MessageTexts {

// The short time of a conversation's last message, on the local calendar as
// seen at `now`: "HH:mm" today, "Hier" yesterday, else day and French short
// month ("3 févr."). Written by hand: the machine's locale never enters.
QString timeLabel(const QDateTime &date, const QDateTime &now);

// The label above a thread: the day of its first message, "Aujourd'hui" when
// that is today or the thread is empty.
QString dayLabel(const std::optional<QDateTime> &first, const QDateTime &now);

// The chat header's status line as of `now` and its colour family: "accent",
// "jade" or "tertiary". Typing wins over presence; no friend gives an empty line.
struct Status {
    QString text;
    QString tone;
    bool operator==(const Status &) const = default;
};
Status status(const std::optional<Friend> &friendRecord, bool typing, const QDateTime &now);

// "Aucun message non lu", "1 non lu", "3 non lus".
QString subtitle(int totalUnread);
// "Non lues", or "Non lues · n" with n conversations while anything is unread.
QString unreadChip(int totalUnread, int unreadConversations);
// The list's text when a search finds no conversation; the query as typed.
// With `unreadOnly` the search looked at unread conversations alone.
QString noConversationFor(const QString &query, bool unreadOnly = false);

// The height of a GIF bubble 214 wide: the GIF's proportions held between
// 0.45 and 1.5; square when the width is unknown.
double gifBubbleHeight(double width, double height);
constexpr double gifBubbleWidth = 214;

} // namespace velmorra::MessageTexts

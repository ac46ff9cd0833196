/*
 * Builds the French texts of the messages screens, and the height of a GIF bubble, from the
 * arguments alone: the current time is passed in and no state is kept. Dates are turned to local
 * time before their days are compared, and days other than today and yesterday go through
 * dayAndMonth.
 */
#include "messages/MessageTexts.h"

#include <algorithm>
#include <array>

namespace velmorra::MessageTexts {

namespace {

QString shortMonth(int month)
{
    static const std::array<QString, 12> months{
        QStringLiteral("janv."), QStringLiteral("févr."), QStringLiteral("mars"), QStringLiteral("avr."),
        QStringLiteral("mai"),   QStringLiteral("juin"),  QStringLiteral("juil."), QStringLiteral("août"),
        QStringLiteral("sept."), QStringLiteral("oct."),  QStringLiteral("nov."),  QStringLiteral("déc.")};
    // An invalid QDate has month 0, which the clamp turns into 1 ("janv."); without it the index
    // would be out of range and at() would throw.
    return months.at(std::clamp(month, 1, 12) - 1);
}

QString dayAndMonth(const QDate &day)
{
    return QString::number(day.day()) + QLatin1Char(' ') + shortMonth(day.month());
}

} // namespace

QString timeLabel(const QDateTime &date, const QDateTime &now)
{
    const QDateTime local = date.toLocalTime();
    const QDate today = now.toLocalTime().date();
    if (local.date() == today)
        return QStringLiteral("%1:%2").arg(local.time().hour(), 2, 10, QLatin1Char('0'))
            .arg(local.time().minute(), 2, 10, QLatin1Char('0'));
    // Calendar days are compared, not elapsed hours: 23:50 seen at 00:10 is "Hier" after twenty
    // minutes.
    if (local.date() == today.addDays(-1))
        return QStringLiteral("Hier");
    return dayAndMonth(local.date());
}

QString dayLabel(const std::optional<QDateTime> &first, const QDateTime &now)
{
    const QDate today = now.toLocalTime().date();
    if (!first || first->toLocalTime().date() == today)
        return QStringLiteral("Aujourd'hui");
    const QDate day = first->toLocalTime().date();
    if (day == today.addDays(-1))
        return QStringLiteral("Hier");
    return dayAndMonth(day);
}

Status status(const std::optional<Friend> &friendRecord, bool typing, const QDateTime &now)
{
    const QString accent = QStringLiteral("accent");
    const QString tertiary = QStringLiteral("tertiary");
    // No friend still gives the accent tone here, with an empty text.
    if (typing)
        return {friendRecord ? QStringLiteral("écrit…") : QString(), accent};
    if (!friendRecord)
        return {QString(), tertiary};
    const auto &s = friendRecord->status;
    switch (s.kind) {
    case FriendStatus::Kind::playing:
        return {QStringLiteral("Joue à ") + s.text, accent};
    case FriendStatus::Kind::online:
        return {QStringLiteral("En ligne"), QStringLiteral("jade")};
    case FriendStatus::Kind::offline:
        break;
    }
    const QString lastSeen = s.lastSeenText(now);
    // Joined as below, this value would read "Hors ligne · hors ligne".
    if (lastSeen == QLatin1String("hors ligne"))
        return {QStringLiteral("Hors ligne"), tertiary};
    return {QStringLiteral("Hors ligne · ") + lastSeen, tertiary};
}

QString subtitle(int totalUnread)
{
    if (totalUnread <= 0)
        return QStringLiteral("Aucun message non lu");
    return QString::number(totalUnread) + (totalUnread >= 2 ? QStringLiteral(" non lus") : QStringLiteral(" non lu"));
}

QString unreadChip(int totalUnread, int unreadConversations)
{
    // Messages decide whether a number is shown, conversations are that number: 5 unread messages
    // in 2 conversations give "Non lues · 2".
    if (totalUnread <= 0)
        return QStringLiteral("Non lues");
    return QStringLiteral("Non lues · ") + QString::number(unreadConversations);
}

QString noConversationFor(const QString &query, bool unreadOnly)
{
    return (unreadOnly ? QStringLiteral("Aucune discussion non lue avec « ") : QStringLiteral("Aucune discussion avec « "))
           + query + QStringLiteral(" ».");
}

double gifBubbleHeight(double width, double height)
{
    // Tested first, as the division needs a width above zero.
    if (width <= 0)
        return gifBubbleWidth;
    // A GIF of 428 by 214 has the ratio 0.5 and is 107 high; the bounds keep the height between
    // 96.3 and 321.
    return gifBubbleWidth * std::clamp(height / width, 0.45, 1.5);
}

} // namespace velmorra::MessageTexts

/*
 * Hands the reaction catalogue to QML as plain maps and lists, and measures time on the shared
 * clock when there is one.
 */
#include "intru/IntruViewsQml.h"

#include "intru/IntruReaction.h"

namespace velmorra {

namespace {
QVariantMap itemMap(const IntruReaction::Item &item)
{
    return {{QStringLiteral("id"), item.id},
            {QStringLiteral("emoji"), item.emojiText()},
            {QStringLiteral("phrase"), item.phraseText()}};
}

QVariantList itemMaps(const QList<IntruReaction::Item> &items)
{
    QVariantList list;
    for (const auto &item : items)
        list.append(itemMap(item));
    return list;
}
} // namespace

QDateTime IntruViewsQml::now() const
{
    // Falls back to the system time in UTC when the clock is null or already destroyed.
    return m_clock ? m_clock->currentDateTime() : QDateTime::currentDateTimeUtc();
}

double IntruViewsQml::secondsSince(const QDateTime &start) const
{
    // An invalid start reads as 0 seconds; one in the future gives a negative number.
    return start.isValid() ? start.msecsTo(now()) / 1000.0 : 0;
}

QVariantList IntruViewsQml::emojis() const
{
    return itemMaps(IntruReaction::emojis());
}

QVariantList IntruViewsQml::phrases() const
{
    return itemMaps(IntruReaction::phrases());
}

QVariantMap IntruViewsQml::reaction(const QString &id) const
{
    const auto item = IntruReaction::item(id);
    return item ? itemMap(*item) : QVariantMap{};
}

} // namespace velmorra

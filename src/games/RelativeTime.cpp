/*
 * Picks a French wording by elapsed minutes, testing the limits from shortest to longest so each
 * test can rely on the ones before.
 */
#include "games/RelativeTime.h"

namespace velmorra {

QString relativeTime(const QDateTime &then, const QDateTime &now)
{
    // Whole minutes, rounded toward zero.
    const qint64 minutes = then.msecsTo(now) / 60000;
    if (minutes < 1)
        return QStringLiteral("à l'instant");
    if (minutes < 60)
        return QStringLiteral("il y a %1 min").arg(minutes);
    if (minutes < 1440)
        return QStringLiteral("il y a %1 h").arg(minutes / 60);
    // Covers 24 to 48 elapsed hours, whatever the calendar day.
    if (minutes < 2880)
        return QStringLiteral("hier");
    return QStringLiteral("il y a %1 j").arg(minutes / 1440);
}

} // namespace velmorra

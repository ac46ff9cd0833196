/*
 * Supplies the birth-date limits and French date texts without relying on the system locale.
 * Clamping and long text both accept an invalid date: the first returns the earliest day, the
 * second an empty text.
 */
#include "shell/BirthDates.h"

#include <QStringList>

namespace velmorra {

QDate BirthDates::start()
{
    return {2000, 1, 1};
}

QDate BirthDates::earliest()
{
    return {1900, 1, 1};
}

QString BirthDates::monthName(int month)
{
    static const QStringList names{
        QStringLiteral("janvier"), QStringLiteral("février"), QStringLiteral("mars"),
        QStringLiteral("avril"), QStringLiteral("mai"), QStringLiteral("juin"),
        QStringLiteral("juillet"), QStringLiteral("août"), QStringLiteral("septembre"),
        QStringLiteral("octobre"), QStringLiteral("novembre"), QStringLiteral("décembre")};
    // Months count from 1, so 1 reads index 0; 0 or 13 gives an empty name.
    return month >= 1 && month <= 12 ? names.at(month - 1) : QString();
}

QString BirthDates::longText(const QDate &date)
{
    if (!date.isValid())
        return {};
    return QString::number(date.day()) + QLatin1Char(' ') + monthName(date.month()) + QLatin1Char(' ')
        + QString::number(date.year());
}

QDate BirthDates::clamp(const QDate &date, const QDate &latest)
{
    // An invalid date is caught first and lands on 1 January 1900, not on the wheel's opening
    // date.
    if (!date.isValid() || date < earliest())
        return earliest();
    return date > latest ? latest : date;
}

} // namespace velmorra

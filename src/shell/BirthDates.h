#pragma once

#include <QDate>
#include <QString>

namespace velmorra {

// The birth-date wheel's fixed points and its long French date.
namespace BirthDates {
// Where the wheel opens when no date was chosen.
QDate start();
QDate earliest();
// Days of the Gregorian calendar, written "1 janvier 2000": the locale's long
// format would add the weekday.
QString longText(const QDate &date);
QString monthName(int month);
// `date` kept inside [earliest, latest].
QDate clamp(const QDate &date, const QDate &latest);
} // namespace BirthDates

} // namespace velmorra

// The sign-up rules of the account store, shared with the forms.

#include "auth/AuthStore.h"

#include <QTextBoundaryFinder>

#include <unicode/uchar.h>

namespace velmorra {

namespace {

bool isLetterOrNumber(char32_t c)
{
    return u_hasBinaryProperty(UChar32(c), UCHAR_ALPHABETIC)
        || u_getIntPropertyValue(UChar32(c), UCHAR_NUMERIC_TYPE) != U_NT_NONE;
}

bool isPseudoCharacter(QStringView grapheme)
{
    // A character is judged by its first code point, so a letter keeps its
    // combining accents.
    const char32_t first = grapheme.toUcs4().value(0);
    return first == U'.' || first == U'_' || isLetterOrNumber(first);
}

} // namespace

bool AuthStore::isValidPseudo(const QString &pseudo)
{
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, pseudo);
    int count = 0;
    qsizetype start = 0;
    for (qsizetype end = finder.toNextBoundary(); end != -1; end = finder.toNextBoundary()) {
        if (++count > 20 || !isPseudoCharacter(QStringView(pseudo).sliced(start, end - start)))
            return false;
        start = end;
    }
    return count >= 3;
}

bool AuthStore::isValidEmail(const QString &email)
{
    const auto pieces = email.split(QLatin1Char('@'));
    if (pieces.size() != 2)
        return false;
    const auto &local = pieces[0];
    const auto &domain = pieces[1];
    return !local.isEmpty() && domain.contains(QLatin1Char('.')) && !domain.startsWith(QLatin1Char('.'))
        && !domain.endsWith(QLatin1Char('.')) && !email.contains(QLatin1Char(' '));
}

int AuthStore::age(const QDateTime &birth, const QDateTime &reference)
{
    // Whole years in local time; a year completes at the same date and time of
    // day (29 February falls back to 28 in other years, as QDate::addYears does).
    if (!birth.isValid() || !reference.isValid() || birth > reference)
        return 0;
    const auto from = birth.toLocalTime();
    const auto to = reference.toLocalTime();
    int years = to.date().year() - from.date().year();
    if (QDateTime(from.date().addYears(years), from.time()) > to)
        --years;
    return years;
}

QString AuthStore::dayText(const QDateTime &instant)
{
    // QDate is Gregorian whatever the user's calendar, and asprintf writes
    // ASCII digits: the server reads this as an ISO day.
    const auto day = instant.toLocalTime().date();
    return QString::asprintf("%04d-%02d-%02d", day.year(), day.month(), day.day());
}

} // namespace velmorra

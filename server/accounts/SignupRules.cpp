/*
 * Judges the pseudo, e-mail address and birth date of a sign-up, and derives the forms under which
 * text is stored and compared. The functions share no changing state. isValidPseudo judges its
 * text exactly as given, so canonicalPseudo has to run first for the checked and the stored form
 * to agree. identityKey serves comparison alone, since folding loses the case the user typed.
 */
#include "accounts/SignupRules.h"

#include "accounts/PseudoLookalikes.h"

#include <QRegularExpression>
#include <QTextBoundaryFinder>

#include <unicode/uchar.h>

namespace velmorra::server::SignupRules {

namespace {

bool isLetterOrNumber(char32_t codePoint)
{
    // The numeric type also admits numbers that are not alphabetic, such as digits and fractions.
    return u_hasBinaryProperty(UChar32(codePoint), UCHAR_ALPHABETIC)
        || u_getIntPropertyValue(UChar32(codePoint), UCHAR_NUMERIC_TYPE) != U_NT_NONE;
}

bool isInvisible(char32_t codePoint)
{
    return u_hasBinaryProperty(UChar32(codePoint), UCHAR_DEFAULT_IGNORABLE_CODE_POINT);
}

} // namespace

int characterCount(const QString &text)
{
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    int count = 0;
    while (finder.toNextBoundary() > 0)
        ++count;
    return count;
}

bool isValidPseudo(const QString &pseudo)
{
    // Comes first, so overlong text is never split into graphemes.
    if (pseudo.size() > MaximumPseudoCodeUnits)
        return false;
    const int count = characterCount(pseudo);
    if (count < 3 || count > 20)
        return false;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, pseudo);
    qsizetype start = 0;
    for (qsizetype end = finder.toNextBoundary(); end > 0; end = finder.toNextBoundary()) {
        const auto cluster = QStringView(pseudo).mid(start, end - start);
        const auto codePoints = cluster.toUcs4();
        const char32_t first = codePoints.first();
        // Combining marks go with their base: "e" with an accent after it passes for its "e", a
        // leading accent does not.
        if (first != U'.' && first != U'_' && !isLetterOrNumber(first))
            return false;
        for (const auto codePoint : codePoints)
            if (isInvisible(codePoint))
                return false;
        start = end;
    }
    return true;
}

bool isValidEmail(const QString &email)
{
    const auto pieces = email.split(QLatin1Char('@'));
    if (pieces.size() != 2 || pieces[0].isEmpty())
        return false;
    const auto &domain = pieces[1];
    if (!domain.contains(QLatin1Char('.')) || domain.startsWith(QLatin1Char('.'))
        || domain.endsWith(QLatin1Char('.')))
        return false;
    return !email.contains(QLatin1Char(' '));
}

bool isReservedPseudo(const QString &pseudo)
{
    return PseudoLookalikes::alike(PseudoLookalikes::of(pseudo), PseudoLookalikes::of(QStringLiteral("Toi")));
}

std::optional<QDate> parseBirthDate(const QString &text)
{
    static const QRegularExpression shape(QStringLiteral(R"(^([0-9]{4})-([0-9]{2})-([0-9]{2})$)"));
    const auto match = shape.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    const QDate date(match.captured(1).toInt(), match.captured(2).toInt(), match.captured(3).toInt());
    // 2023-02-30 has the right shape but is no day.
    if (!date.isValid())
        return std::nullopt;
    return date;
}

int ageOn(const QDate &birth, const QDate &day)
{
    // As the app counts: someone born on 29 February has a birthday on the
    // 28th in other years (QDate::addYears).
    int years = day.year() - birth.year();
    // Born 2010-06-15, on 2024-06-14: 14 by subtraction, but that birthday is still to come, so
    // 13.
    if (birth.addYears(years) > day)
        --years;
    return years;
}

QString canonicalPseudo(const QString &text)
{
    return text.trimmed().normalized(QString::NormalizationForm_C);
}

QString identityKey(const QString &text)
{
    // Folding can leave text decomposed, so it is composed again; otherwise equivalent spellings
    // could get different keys.
    return text.normalized(QString::NormalizationForm_C).toCaseFolded().normalized(QString::NormalizationForm_C);
}

} // namespace velmorra::server::SignupRules

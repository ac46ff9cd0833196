/*
 * Turns a player's numbers, names and dates into the French texts shown on screen. The functions
 * depend on their arguments alone, the current time included, so equal input gives equal text. The
 * level, the ring and the XP line all split the same xp by xpPerLevel, into a quotient and a
 * remainder, and so agree with one another. History dates go through a ladder of thresholds whose
 * order matters.
 */
#include "profile/ProfileTexts.h"

#include "shell/BirthDates.h"
#include "wire/PlayerProgress.h"

#include <QLocale>
#include <QStringList>

namespace velmorra {

namespace {

// Trims spaces and tabs at both ends but keeps line breaks, which also stop the trimming: " Ana
// \n" becomes "Ana \n".
QString trimSpaces(const QString &text)
{
    static const QString lineBreaks = QStringLiteral("\n\r\v\f\u0085\u2028\u2029");
    auto isSpace = [](QChar c) { return c.isSpace() && !lineBreaks.contains(c); };
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isSpace(text.at(begin)))
        ++begin;
    while (end > begin && isSpace(text.at(end - 1)))
        --end;
    return text.mid(begin, end - begin);
}

QString withoutAccents(const QString &text)
{
    // Decomposition splits "é" into "e" and a combining mark, which the loop drops. A letter that
    // does not decompose, such as "ø", stays as it is.
    const QString decomposed = text.normalized(QString::NormalizationForm_D);
    QString out;
    out.reserve(decomposed.size());
    for (const QChar c : decomposed) {
        if (!c.isMark())
            out.append(c);
    }
    // Joins again what was split without any mark, such as Hangul syllables.
    return out.normalized(QString::NormalizationForm_C);
}

QString ago(qint64 count, const QString &singular, const QString &plural)
{
    return QStringLiteral("il y a %1 %2").arg(count).arg(count == 1 ? singular : plural);
}

} // namespace

// Levels start at 1: an xp of 0 gives 1, and reaching xpPerLevel gives 2.
int ProfileTexts::level(qint64 xp)
{
    return int(xp / xpPerLevel + 1);
}

int ProfileTexts::xpInLevel(qint64 xp)
{
    return int(xp % xpPerLevel);
}

double ProfileTexts::ringFraction(qint64 xp)
{
    // The cast comes before the division, which on integers would give 0 throughout. As the
    // remainder stays below xpPerLevel, the ring never quite fills.
    return double(xpInLevel(xp)) / xpPerLevel;
}

QString ProfileTexts::xpLine(qint64 xp)
{
    // The next level is one above level(), hence the 2: an xp of 0 heads for level 2.
    return QStringLiteral("%1 / %2 XP vers le niveau %3").arg(xpInLevel(xp)).arg(xpPerLevel).arg(xp / xpPerLevel + 2);
}

// "Élodie" with an xp of 0 gives "@elodie · Niveau 1".
QString ProfileTexts::handleLine(const QString &pseudo, qint64 xp)
{
    return QLatin1Char('@') + withoutAccents(pseudo).toLower() + QStringLiteral(" · Niveau ") + QString::number(level(xp));
}

QString ProfileTexts::nameLine(const QString &firstName, const QString &lastName)
{
    // The trim removes the joining space when either name is empty; two empty names give an empty
    // line.
    return trimSpaces(firstName + QLatin1Char(' ') + lastName);
}

QList<ProfileTexts::Badge> ProfileTexts::badges(const PlayerProgress &p)
{
    // The level 10 threshold is a number of its own, so a change to xpPerLevel must be carried
    // over here by hand.
    return {
        {QStringLiteral("trophy"), QStringLiteral("1re victoire"), p.wins > 0},
        {QStringLiteral("flame"), QStringLiteral("Série de 5"), p.bestStreak >= 5},
        {QStringLiteral("gamecontroller"), QStringLiteral("100 parties"), p.played >= 100},
        {QStringLiteral("calendar"), QStringLiteral("Défi du jour"), p.dailyDoneOn.has_value()},
        {QStringLiteral("star"), QStringLiteral("Niveau 10"), p.xp >= 4500},
    };
}

QString ProfileTexts::points(qint64 value)
{
    // The locale is fixed, so digits are grouped the French way whatever the system's language.
    return QLocale(QLocale::French, QLocale::France).toString(value);
}

// Gives zero-based indexes from left to right, with the winner in the middle: three or more
// players give 1, 0, 2, two give 1, 0, and none gives an empty list.
QList<int> ProfileTexts::podiumOrder(int count)
{
    QList<int> order;
    if (count >= 2)
        order.append(1);
    if (count >= 1)
        order.append(0);
    if (count >= 3)
        order.append(2);
    return order;
}

QString ProfileTexts::podiumLabel(int rank, const QString &name, int points)
{
    return QStringLiteral("%1e, %2, %3 points").arg(rank).arg(name).arg(points);
}

QString ProfileTexts::rankText(int rank)
{
    return rank == 1 ? QStringLiteral("1er") : QString::number(rank) + QLatin1Char('e');
}

QString ProfileTexts::xpGain(int xp)
{
    return QLatin1Char('+') + QString::number(xp) + QStringLiteral(" XP");
}

QString ProfileTexts::playersLine(int players, const QDateTime &date, const QDateTime &now)
{
    return QString::number(players) + QStringLiteral(" joueurs · ") + historyDate(date, now);
}

// Counted on elapsed time, not on calendar days, so the text is the same in
// every time zone; months are 30 days and years 365.
QString ProfileTexts::historyDate(const QDateTime &then, const QDateTime &now)
{
    // Each division drops the remainder, so 47 hours count as one day. A date later than now gives
    // a negative count and reads "maintenant".
    const qint64 seconds = then.secsTo(now);
    const qint64 minutes = seconds / 60;
    const qint64 hours = minutes / 60;
    const qint64 days = hours / 24;
    if (minutes < 1)
        return QStringLiteral("maintenant");
    if (hours < 1)
        return ago(minutes, QStringLiteral("minute"), QStringLiteral("minutes"));
    if (days < 1)
        return ago(hours, QStringLiteral("heure"), QStringLiteral("heures"));
    if (days == 1)
        return QStringLiteral("hier");
    if (days == 2)
        return QStringLiteral("avant-hier");
    if (days < 7)
        return ago(days, QStringLiteral("jour"), QStringLiteral("jours"));
    if (days < 14)
        return QStringLiteral("la semaine dernière");
    // From 14 days up the quotient is at least 2, so 29 days read "il y a 4 semaines".
    if (days < 30)
        return ago(days / 7, QStringLiteral("semaine"), QStringLiteral("semaines"));
    if (days < 60)
        return QStringLiteral("le mois dernier");
    // Runs from 2 months at 60 days to 12 at 364.
    if (days < 365)
        return ago(days / 30, QStringLiteral("mois"), QStringLiteral("mois"));
    if (days < 730)
        return QStringLiteral("l'année dernière");
    return ago(days / 365, QStringLiteral("an"), QStringLiteral("ans"));
}

QString ProfileTexts::birthText(const QString &birthDate)
{
    QList<int> numbers;
    // Pieces that are not numbers are dropped, and anything but three numbers gives an empty text:
    // "1990-05-17" passes, "1990-05" does not.
    for (const QString &piece : birthDate.split(QLatin1Char('-'), Qt::SkipEmptyParts)) {
        bool ok = false;
        const int n = piece.toInt(&ok);
        if (ok)
            numbers.append(n);
    }
    if (numbers.size() != 3)
        return {};
    // QDate refuses a day the month does not have, where a lenient calendar
    // would roll 30 February over into March.
    return BirthDates::longText(QDate(numbers.at(0), numbers.at(1), numbers.at(2)));
}

} // namespace velmorra

/*
 * Tests the static rules of AuthStore on plain values: which pseudos and e-mail addresses pass,
 * how an age is counted and how an instant becomes a day text. No store or server is needed, and
 * age takes its reference date as an argument instead of reading a clock. The date rows depend on
 * the process running in Europe/Paris, which the runner sets before the first test. The default
 * locale is the one piece of shared state changed here, and the test that changes it puts it back.
 */
#include "auth/AuthStore.h"

#include <QLocale>
#include <QTest>

using namespace velmorra;

namespace {

// An instant in the process's zone, at midnight unless a time is given.
QDateTime local(int y, int m, int d, int h = 0, int min = 0)
{
    return QDateTime(QDate(y, m, d), QTime(h, min), Qt::LocalTime);
}

// An instant given in UTC, for the rows where the day in Paris is already the next one.
QDateTime utc(int y, int m, int d, int h, int min)
{
    return QDateTime(QDate(y, m, d), QTime(h, min), Qt::UTC);
}

} // namespace

class AuthRulesTests : public QObject {
    Q_OBJECT
private slots:
    // Length is counted in characters as a reader sees them, from 3 to 20, and not in UTF-16 code
    // units. Letters and numbers of any script in the table pass, along with the dot and the
    // underscore.
    void pseudo_data()
    {
        QTest::addColumn<QString>("pseudo");
        QTest::addColumn<bool>("valid");
        // Two code units that make one character. Repeated 20 times it has 40 code units and
        // passes; repeated 21 times it fails.
        const QString decomposedE = QStringLiteral("e\u0301");
        QTest::newRow("empty") << QString() << false;
        QTest::newRow("2 letters") << QStringLiteral("ab") << false;
        QTest::newRow("3 letters") << QStringLiteral("abc") << true;
        QTest::newRow("20 letters") << QString(20, QLatin1Char('a')) << true;
        QTest::newRow("21 letters") << QString(21, QLatin1Char('a')) << false;
        QTest::newRow("dot, underscore, digit") << QStringLiteral("jean.dupont_2") << true;
        QTest::newRow("only dots and underscores") << QStringLiteral("._.") << true;
        QTest::newRow("accented") << QStringLiteral("Zoé") << true;
        QTest::newRow("e + combining accent is one letter") << QStringLiteral("ab") + decomposedE << true;
        // The accent joins the b, which leaves "a" and an accented "b": 2 characters, one too few.
        QTest::newRow("3 code units, 2 characters") << QStringLiteral("ab\u0301") << false;
        QTest::newRow("20 decomposed letters") << decomposedE.repeated(20) << true;
        QTest::newRow("21 decomposed letters") << decomposedE.repeated(21) << false;
        // The three jamo join into one syllable, so the count is a, b and the syllable: exactly 3.
        QTest::newRow("Hangul jamo syllable is one character") << QStringLiteral("ab\u1100\u1161\u11a8") << true;
        // Each of these letters takes a surrogate pair. Tested one code unit at a time, the halves
        // would not be letters.
        QTest::newRow("letters outside the BMP") << QStringLiteral("\U0001d400\U0001d401\U0001d402") << true;
        QTest::newRow("hyphen") << QStringLiteral("jean-dupont") << false;
        QTest::newRow("inner space") << QStringLiteral("jean dupont") << false;
        QTest::newRow("at sign") << QStringLiteral("@jean") << false;
        QTest::newRow("apostrophe") << QStringLiteral("d'Artagnan") << false;
        QTest::newRow("emoji") << QStringLiteral("zoé😀") << false;
        QTest::newRow("flag") << QStringLiteral("abc\U0001f1eb\U0001f1f7") << false;
        QTest::newRow("Cyrillic") << QStringLiteral("Дмитрий") << true;
        QTest::newRow("Japanese") << QStringLiteral("東京太郎") << true;
        QTest::newRow("Arabic letters and digits") << QStringLiteral("لاعب٣٤") << true;
        QTest::newRow("Devanagari digits") << QStringLiteral("रवि९९") << true;
        // Numbers need not be decimal digits: this row and the next two hold a superscript, a
        // fraction and a Roman numeral.
        QTest::newRow("superscript digit") << QStringLiteral("abc²") << true;
        QTest::newRow("vulgar fraction") << QStringLiteral("ab½") << true;
        QTest::newRow("Roman numeral") << QStringLiteral("Louis\u216b") << true;
        // U+24B6 is a symbol by general category but has the Unicode property Alphabetic, so a
        // test of the letter categories alone would refuse it.
        QTest::newRow("circled letter is alphabetic") << QStringLiteral("\u24b6bc") << true;
        // With no letter before it the mark stands as a character of its own. The length is fine,
        // so the mark itself is what gets refused.
        QTest::newRow("leading combining mark") << QStringLiteral("\u0301abc") << false;
        QTest::newRow("currency sign") << QStringLiteral("abc$") << false;
    }
    void pseudo()
    {
        QFETCH(QString, pseudo);
        QFETCH(bool, valid);
        QCOMPARE(AuthStore::isValidPseudo(pseudo), valid);
    }

    // The passing rows fix how loose the rule is: it wants one at sign, something before it and a
    // dot inside the domain, but does not look into how dots are placed elsewhere.
    void email_data()
    {
        QTest::addColumn<QString>("email");
        QTest::addColumn<bool>("valid");
        QTest::newRow("plain") << QStringLiteral("zoe@exemple.fr") << true;
        QTest::newRow("doubled dots") << QStringLiteral("zo..e@exemple..fr") << true;
        QTest::newRow("local part dotted at both ends") << QStringLiteral(".zoe.@exemple.fr") << true;
        QTest::newRow("one-letter last label") << QStringLiteral("z@e.f") << true;
        QTest::newRow("tab inside is not tested") << QStringLiteral("zo\te@exemple.fr") << true;
        QTest::newRow("empty") << QString() << false;
        QTest::newRow("no at sign") << QStringLiteral("zoe.exemple.fr") << false;
        QTest::newRow("domain without dot") << QStringLiteral("zoe@exemple") << false;
        QTest::newRow("empty local part") << QStringLiteral("@exemple.fr") << false;
        QTest::newRow("empty domain") << QStringLiteral("zoe@") << false;
        QTest::newRow("domain begins with dot") << QStringLiteral("zoe@.exemple.fr") << false;
        QTest::newRow("domain ends with dot") << QStringLiteral("zoe@exemple.fr.") << false;
        QTest::newRow("two at signs side by side") << QStringLiteral("zoe@@exemple.fr") << false;
        QTest::newRow("two at signs apart") << QStringLiteral("zoe@a@exemple.fr") << false;
        QTest::newRow("space") << QStringLiteral("zo e@exemple.fr") << false;
        QTest::newRow("space in domain") << QStringLiteral("zoe@exem ple.fr") << false;
    }
    void email()
    {
        QFETCH(QString, email);
        QFETCH(bool, valid);
        QCOMPARE(AuthStore::isValidEmail(email), valid);
    }

    // Ages are completed years, and a birth after the reference gives 0 instead of a negative
    // number.
    void age_data()
    {
        QTest::addColumn<QDateTime>("birth");
        QTest::addColumn<QDateTime>("reference");
        QTest::addColumn<int>("years");
        const auto birth = local(2013, 3, 12);
        QTest::newRow("day before the 13th birthday") << birth << local(2026, 3, 11, 12) << 12;
        QTest::newRow("13th birthday at noon") << birth << local(2026, 3, 12, 12) << 13;
        QTest::newRow("13th birthday at midnight") << birth << local(2026, 3, 12) << 13;
        // The time of day counts: born at 18:00, one is still 12 at 17:59 on the thirteenth
        // birthday.
        QTest::newRow("a minute before the birth time") << local(2013, 3, 12, 18) << local(2026, 3, 12, 17, 59) << 12;
        QTest::newRow("same instant") << birth << birth << 0;
        QTest::newRow("born later") << local(2030, 1, 1) << local(2026, 3, 12) << 0;
        // In a year without 29 February the birthday falls on the 28th: 2012 to 2025 gives 13 on
        // that day and 12 the day before.
        QTest::newRow("29 February, 28th of a common year") << local(2012, 2, 29) << local(2025, 2, 28, 12) << 13;
        QTest::newRow("29 February, the day before") << local(2012, 2, 29) << local(2025, 2, 27, 12) << 12;
        // 00:30 in Paris on the 12th is still the 11th in UTC.
        QTest::newRow("birthday reached in local time") << birth << utc(2026, 3, 11, 23, 30) << 13;
    }
    void age()
    {
        QFETCH(QDateTime, birth);
        QFETCH(QDateTime, reference);
        QFETCH(int, years);
        QCOMPARE(AuthStore::age(birth, reference), years);
    }

    void dayText_data()
    {
        QTest::addColumn<QDateTime>("instant");
        QTest::addColumn<QString>("text");
        QTest::newRow("5 January 2010 at noon") << local(2010, 1, 5, 12) << QStringLiteral("2010-01-05");
        // Paris is one hour ahead of UTC in January, so 23:30 on the 5th is 00:30 on the 6th.
        QTest::newRow("local day, not the UTC day") << utc(2010, 1, 5, 23, 30) << QStringLiteral("2010-01-06");
        QTest::newRow("padded year") << local(987, 6, 7, 12) << QStringLiteral("0987-06-07");
    }
    void dayText()
    {
        QFETCH(QDateTime, instant);
        QFETCH(QString, text);
        QCOMPARE(AuthStore::dayText(instant), text);
    }

    // Dates in these regions may use other digits or count years in another calendar. The day text
    // must not follow them, since sign-up sends it as the birth date.
    void dayTextIsGregorianWithAsciiDigitsInAnyLocale_data()
    {
        QTest::addColumn<QLocale>("locale");
        QTest::newRow("Arabic (Egypt)") << QLocale(QLocale::Arabic, QLocale::Egypt);
        QTest::newRow("Persian (Iran)") << QLocale(QLocale::Persian, QLocale::Iran);
        QTest::newRow("Thai") << QLocale(QLocale::Thai, QLocale::Thailand);
    }
    void dayTextIsGregorianWithAsciiDigitsInAnyLocale()
    {
        QFETCH(QLocale, locale);
        const auto saved = QLocale();
        QLocale::setDefault(locale);
        const auto text = AuthStore::dayText(local(2010, 1, 5, 12));
        // Restored before the comparison, because a failing QCOMPARE returns at once and would
        // leave the foreign locale set for the tests that follow.
        QLocale::setDefault(saved);
        QCOMPARE(text, QStringLiteral("2010-01-05"));
    }
};

QObject *makeAuthRulesTests()
{
    return new AuthRulesTests;
}

#include "tst_authrules.moc"

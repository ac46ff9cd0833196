/*
 * Table-driven tests of the French texts on the messaging screens and of the filters that choose
 * which conversations and friends to list. Each `_data` function fills a table, and the slot of
 * the same name runs once per row, fetching its values by column name, so a column and its QFETCH
 * must agree in name and type. The current time, the unread counts and the name lookup are passed
 * in as arguments, so the tests need no store, server or clock. Expected strings are compared
 * whole, down to accents, dots and spaces.
 */
#include "TestSuites.h"

#include "messages/ConversationFilter.h"
#include "messages/MessageTexts.h"

#include <QTest>

using namespace velmorra;

namespace {

// Builds a friend from the fields these tests look at and leaves the others at their defaults.
// Being online unless told otherwise lets a test about names ignore presence.
Friend pal(const QString &id, const QString &name, FriendStatus status = FriendStatus::online())
{
    Friend f;
    f.id = id;
    f.name = name;
    f.status = status;
    return f;
}

// Reduces a sorted list to its names, so that one comparison covers both the content and the
// order.
QStringList names(const QList<Friend> &friends)
{
    QStringList out;
    for (const auto &f : friends)
        out.append(f.name);
    return out;
}

// Fixed so that ages can be worked out by hand. The offline row counts back from it and `status()`
// passes it as the current time, so both must use the same value.
const QDateTime statusNow = QDateTime(QDate(2026, 3, 10), QTime(12, 0), Qt::UTC);

// Local times: the labels follow the machine's calendar, whatever its zone.
QDateTime local(int y, int m, int d, int h = 12, int min = 0)
{
    return QDateTime(QDate(y, m, d), QTime(h, min));
}

} // namespace

class TestMessageTexts : public QObject {
    Q_OBJECT
private slots:
    void timeLabel_data()
    {
        QTest::addColumn<QDateTime>("date");
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<QString>("label");
        // Shared by the rows below, except the new year one, which brings its own.
        const auto now = local(2026, 3, 10, 15, 30);
        // The label has three forms: the padded hour for the same day, "Hier" for the day before,
        // and day with short month for other dates.
        QTest::newRow("this morning") << local(2026, 3, 10, 9, 5) << now << "09:05";
        QTest::newRow("just after midnight") << local(2026, 3, 10, 0, 1) << now << "00:01";
        // Only 15 h 31 min separate this date from `now`, yet the label is not an hour: calendar
        // days are compared, not spans of 24 hours.
        QTest::newRow("yesterday just before midnight") << local(2026, 3, 9, 23, 59) << now << "Hier";
        QTest::newRow("two days ago") << local(2026, 3, 8, 10) << now << "8 mars";
        QTest::newRow("january") << local(2026, 1, 3) << now << "3 janv.";
        QTest::newRow("february, no leading zero") << local(2026, 2, 1) << now << "1 févr.";
        // The year is left out even when it differs, so 15 August 2025 reads the same as 15 August
        // of the current year would.
        QTest::newRow("a previous year shows no year") << local(2025, 8, 15) << now << "15 août";
        QTest::newRow("july") << local(2025, 7, 14) << now << "14 juil.";
        QTest::newRow("september") << local(2025, 9, 30) << now << "30 sept.";
        QTest::newRow("december") << local(2025, 12, 25) << now << "25 déc.";
        // A date ahead of `now` takes the day and month form too; it must be taken neither for
        // today nor for yesterday.
        QTest::newRow("a future day") << local(2026, 3, 12) << now << "12 mars";
        // Ten hours apart, but in different years. Subtracting days of the year would give 1 -
        // 365, so the day before has to be found on full dates.
        QTest::newRow("across new year") << local(2025, 12, 31, 22) << local(2026, 1, 1, 8) << "Hier";
        // Short months carry a dot only when they are cut: "janv." and "sept." have one, while
        // "mai", "juin", "mars" and "août" are whole words.
        QTest::newRow("may has no dot") << local(2026, 5, 2) << now << "2 mai";
        QTest::newRow("june") << local(2025, 6, 2) << now << "2 juin";
    }
    void timeLabel()
    {
        QFETCH(QDateTime, date);
        QFETCH(QDateTime, now);
        QFETCH(QString, label);
        // Both times go in as UTC while the expected labels are in local time, so the function has
        // to convert back before it picks the day or the hour. Without that, the rows near
        // midnight would fail on a machine away from UTC.
        QCOMPARE(MessageTexts::timeLabel(date.toUTC(), now.toUTC()), label);
    }

    void dayLabel_data()
    {
        QTest::addColumn<bool>("hasFirst");
        QTest::addColumn<QDateTime>("first");
        QTest::addColumn<QString>("label");
        // The null date is only there to fill the column: `hasFirst` being false makes the test
        // pass no date at all. A conversation without messages is labelled as today.
        QTest::newRow("no message") << false << QDateTime() << "Aujourd'hui";
        QTest::newRow("today") << true << local(2026, 3, 10, 8) << "Aujourd'hui";
        QTest::newRow("yesterday") << true << local(2026, 3, 9, 8) << "Hier";
        QTest::newRow("older") << true << local(2026, 2, 20, 8) << "20 févr.";
    }
    void dayLabel()
    {
        QFETCH(bool, hasFirst);
        QFETCH(QDateTime, first);
        QFETCH(QString, label);
        const auto now = local(2026, 3, 10, 15);
        // An absent date cannot be told apart from a null one in a plain column, so the flag
        // decides between a real optional and `nullopt`.
        QCOMPARE(MessageTexts::dayLabel(hasFirst ? std::optional(first) : std::nullopt, now), label);
    }

    void status_data()
    {
        QTest::addColumn<bool>("isFriend");
        QTest::addColumn<FriendStatus>("presence");
        QTest::addColumn<bool>("typing");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("tone");
        const auto online = FriendStatus::online();
        // The online presence is not used here, since no friend is built when `isFriend` is false.
        // The text is then empty, but a tone is still given.
        QTest::newRow("no friend") << false << online << false << "" << "tertiary";
        QTest::newRow("no friend, typing: the colour still says typing") << false << online << true << "" << "accent";
        // Typing and playing share the "accent" tone, so only the text shows which of the two won.
        QTest::newRow("typing wins over playing") << true << FriendStatus::playing("Uno Rush") << true << "écrit…"
                                                  << "accent";
        QTest::newRow("playing") << true << FriendStatus::playing("Uno Rush") << false << "Joue à Uno Rush" << "accent";
        QTest::newRow("online") << true << online << false << "En ligne" << "jade";
        // The label "hors ligne" adds nothing to the status and is not repeated. Another label,
        // such as "il y a 5 min" in the next row, follows after a dot.
        QTest::newRow("offline, never seen") << true << FriendStatus::offline("hors ligne") << false << "Hors ligne"
                                             << "tertiary";
        QTest::newRow("offline, seen") << true << FriendStatus::offline("il y a 5 min") << false
                                       << "Hors ligne · il y a 5 min" << "tertiary";
        // Here the friend carries a date instead of a ready text. The expected 41 minutes are
        // `statusNow` minus `left`, so the age must be worked out from the time given to the call.
        const QDateTime left = statusNow.addSecs(-41 * 60);
        QTest::newRow("offline, seen, told as of now") << true << FriendStatus::offline(left, left) << false
                                                       << "Hors ligne · il y a 41 min" << "tertiary";
    }
    void status()
    {
        QFETCH(bool, isFriend);
        QFETCH(FriendStatus, presence);
        QFETCH(bool, typing);
        QFETCH(QString, text);
        QFETCH(QString, tone);
        const auto f = isFriend ? std::optional(pal("f1", "Zoé", presence)) : std::nullopt;
        // The parentheses around the expected value are needed: the preprocessor does not treat
        // braces as grouping, so the comma in `{text, tone}` would otherwise split it into two
        // macro arguments.
        QCOMPARE(MessageTexts::status(f, typing, statusNow), (MessageTexts::Status{text, tone}));
    }

    void unreadTexts_data()
    {
        QTest::addColumn<int>("total");
        QTest::addColumn<int>("conversations");
        QTest::addColumn<QString>("subtitle");
        QTest::addColumn<QString>("chip");
        QTest::newRow("nothing") << 0 << 0 << "Aucun message non lu" << "Non lues";
        QTest::newRow("one") << 1 << 1 << "1 non lu" << "Non lues · 1";
        // The two counts differ on purpose: the subtitle counts messages (3) and the chip counts
        // conversations (2). Rows with equal counts would not notice a swap.
        QTest::newRow("three in two conversations") << 3 << 2 << "3 non lus" << "Non lues · 2";
    }
    void unreadTexts()
    {
        QFETCH(int, total);
        QFETCH(int, conversations);
        QFETCH(QString, subtitle);
        QFETCH(QString, chip);
        QCOMPARE(MessageTexts::subtitle(total), subtitle);
        QCOMPARE(MessageTexts::unreadChip(total, conversations), chip);
    }

    void noConversationKeepsTheQueryAsTyped()
    {
        // The trailing space of the query is kept, and the sentence adds its own before the
        // closing quote, hence the two spaces in the expected text.
        QCOMPARE(MessageTexts::noConversationFor("max "), QStringLiteral("Aucune discussion avec « max  »."));
    }

    void gifBubbleHeight_data()
    {
        QTest::addColumn<double>("width");
        QTest::addColumn<double>("height");
        QTest::addColumn<double>("expected");
        // The height is 214 times height / width, with that ratio held between 0.45 and 1.5. Here
        // 100 / 200 = 0.5 gives 107; a ratio of 3 is cut to 1.5 and gives 321; 1 / 3 is raised to
        // 0.45 and gives 96.3.
        QTest::newRow("wide") << 200.0 << 100.0 << 107.0;
        QTest::newRow("tall, held at 1.5") << 100.0 << 300.0 << 321.0;
        QTest::newRow("very wide, raised to 0.45") << 300.0 << 100.0 << 96.3;
        // A width of zero or less gives no usable ratio, so the bubble is square, 214 high, and
        // nothing is divided by zero.
        QTest::newRow("unknown width") << 0.0 << 100.0 << 214.0;
        QTest::newRow("negative width") << -5.0 << 100.0 << 214.0;
    }
    void gifBubbleHeight()
    {
        QFETCH(double, width);
        QFETCH(double, height);
        QFETCH(double, expected);
        // The results are products of fractions, so they are compared with a relative tolerance.
        // That works because no expected height is 0.
        QVERIFY(qFuzzyCompare(MessageTexts::gifBubbleHeight(width, height), expected));
    }

    void shownConversations_data()
    {
        QTest::addColumn<QString>("query");
        QTest::addColumn<bool>("unreadOnly");
        QTest::addColumn<QStringList>("shown");
        // The ids in the order they are handed to the filter. Each expected list is a subset in
        // this same order, as filtering must not reorder conversations.
        const QStringList all{"e", "m", "x", "s"};
        QTest::newRow("no search") << "" << false << all;
        QTest::newRow("spaces are no search") << "   " << false << all;
        // The leading "@" is dropped before matching, which leaves nothing to look for.
        // `isSearching()` still answers true for this same text.
        QTest::newRow("an at sign alone lists all") << "@" << false << all;
        QTest::newRow("at sign before the name") << "@max" << false << QStringList{"m"};
        QTest::newRow("ERIC finds Éric") << "ERIC" << false << QStringList{"e"};
        QTest::newRow("eric finds Éric") << "eric" << false << QStringList{"e"};
        QTest::newRow("a stranger is searched as Joueur") << "joueur" << false << QStringList{"x"};
        QTest::newRow("no match") << "zz" << false << QStringList{};
        // "e" has a stored count of 0 and "x" has no entry at all; both are treated as read.
        QTest::newRow("unread only") << "" << true << QStringList{"m", "s"};
        QTest::newRow("unread only while searching") << "max" << true << QStringList{"m"};
        // The two filters add up: "eric" matches "e", whose count is 0, so nothing is left.
        QTest::newRow("unread only, a read match is left out") << "eric" << true << QStringList{};
        QTest::newRow("a line break counts as a search") << "\n" << false << all;
    }
    void shownConversations()
    {
        QFETCH(QString, query);
        QFETCH(bool, unreadOnly);
        QFETCH(QStringList, shown);
        const QHash<QString, QString> names{{"e", "Éric"}, {"m", "Max"}, {"s", "Sam"}};
        const QHash<QString, int> unread{{"m", 2}, {"s", 1}, {"e", 0}};
        // "x" is missing from `names`, so it gets the fallback name, and it is that name the
        // search for "joueur" matches.
        const auto nameOf = [&](const QString &id) { return names.value(id, QStringLiteral("Joueur")); };
        QCOMPARE(ConversationFilter::shown({"e", "m", "x", "s"}, unread, query, unreadOnly, nameOf), shown);
    }

    void isSearching_data()
    {
        QTest::addColumn<QString>("query");
        QTest::addColumn<bool>("searching");
        QTest::newRow("empty") << "" << false;
        QTest::newRow("spaces and tabs") << " \t " << false;
        // Spaces and tabs do not make a search, but a line break does, so this is not the same as
        // trimming all white space.
        QTest::newRow("a line break") << "\n" << true;
        QTest::newRow("an at sign") << "@" << true;
    }
    void isSearching()
    {
        QFETCH(QString, query);
        QFETCH(bool, searching);
        QCOMPARE(ConversationFilter::isSearching(query), searching);
    }

    void newChatsKeepEightWithoutConversation()
    {
        QList<Friend> matches;
        for (int i = 0; i < 10; ++i)
            matches.append(pal(QString::number(i), QStringLiteral("Ami %1").arg(i)));
        // Ten friends match and "1" already has a conversation, which leaves nine; the limit of
        // eight then drops "9". Applying the limit first would keep 0 to 7 and, without "1", give
        // only seven.
        const auto chats = ConversationFilter::newChats("ami", matches, {"1"});
        QCOMPARE(chats.size(), 8);
        QCOMPARE(chats.first().id, QStringLiteral("0"));
        QCOMPARE(chats.at(1).id, QStringLiteral("2"));
        QCOMPARE(chats.last().id, QStringLiteral("8"));
        // A blank query proposes nobody, even when matches are passed in.
        QVERIFY(ConversationFilter::newChats("  ", matches, {}).isEmpty());
    }

    void newMessageOrder()
    {
        const QList<Friend> friends{pal("z", "Zoé"), pal("a", "anna", FriendStatus::offline("hors ligne")),
                                    pal("b", "Bruno", FriendStatus::playing("Uno")),
                                    pal("x", "Alex", FriendStatus::offline("hier"))};
        // Friends who are online or playing come before those offline, although Alex would be
        // first by name alone. Inside each group the order is alphabetical.
        QCOMPARE(names(ConversationFilter::newMessageOrder(friends)), QStringList({"Bruno", "Zoé", "Alex", "anna"}));
    }

    void newMessageOrderKeepsNamesEqualButForCase()
    {
        // "max" and "Max" compare as equal, so they must keep the order they came in, 1 then 3. A
        // case-sensitive sort would put "Max" first; ids are checked because they tell the two
        // apart.
        const QList<Friend> friends{pal("1", "max"), pal("2", "Léa"), pal("3", "Max")};
        const auto ordered = ConversationFilter::newMessageOrder(friends);
        QCOMPARE(ordered.at(0).name, QStringLiteral("Léa"));
        QCOMPARE(ordered.at(1).id, QStringLiteral("1"));
        QCOMPARE(ordered.at(2).id, QStringLiteral("3"));
    }
};

// `static` keeps the name private to this source file, so other suites can use the same one. The
// moc include has to follow the class, since the generated code needs its full definition.
static SuiteRegistration<TestMessageTexts> registration;
#include "tst_messagetexts.moc"

/*
 * Checks how match settings, player progress and match records are read from JSON and written
 * back, then how sessions, sheets and routes are identified. Small builders give valid objects,
 * and the strictness tests spoil one thing in each and expect a DecodeError. Progress has two date
 * encodings, ISO 8601 text from the server and seconds since 2001 in the local cache, and neither
 * may be accepted in place of the other. The identity tests pin down the exact id strings and what
 * counts as equal.
 */
#include "TestSuites.h"

#include "core/JsonReader.h"
#include "games/GameSession.h"
#include "games/MatchConfig.h"
#include "games/Navigation.h"
#include "wire/PlayerProgress.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QTest>

using namespace velmorra;

namespace {

// 2001-01-01 00:00:00 UTC in Unix seconds.
constexpr qint64 unixSecondsAt2001 = 978307200;

// Text that does not parse yields an empty object, not a failure. A typo in a fixture therefore
// shows up as missing keys, which a strictness test would wrongly take for a success.
QJsonObject json(const char *text)
{
    return QJsonDocument::fromJson(QByteArray(text)).object();
}

// Must stay complete and valid: the strictness rows each change one thing in it, and would pass
// for the wrong reason if it were refused already.
QJsonObject settingsJson()
{
    return json(R"({"rounds": 8, "seconds": 12, "theme": "maths", "difficulty": "hard",
                    "rules": ["aware", "limit#2"], "mode": "classic"})");
}

// The date is left to the caller because its JSON type depends on the encoding: text from the
// server, a number in the cache.
QJsonObject recordJson(const QJsonValue &date)
{
    auto record = json(R"({"id": "7c9e6679-7425-40de-944b-e07fc1f90ae7", "gameID": "quizrush",
                           "rank": 1, "players": 4, "score": 2300, "xp": 190})");
    record.insert("date", date);
    return record;
}

// Holds every required key but leaves out the optional dailyDoneOn; tests that need it insert it
// themselves.
QJsonObject progressJson(const QJsonValue &date)
{
    auto progress = json(R"({"played": 3, "wins": 2, "streak": 1, "bestStreak": 2, "xp": 480,
                             "weeklyPoints": 120, "recentGames": ["quizrush", "unorush"],
                             "bestScores": {"quizrush": 2300, "unorush": 0},
                             "stakeWaitlist": false})");
    progress.insert("history", QJsonArray{recordJson(date)});
    return progress;
}

// Only DecodeError counts as a refusal. Any other exception passes through and fails the test, so
// a crash of another kind is not mistaken for strict decoding.
template<typename F>
bool throwsDecodeError(F f)
{
    try {
        f();
    } catch (const DecodeError &) {
        return true;
    }
    return false;
}

// Each call makes a new id, so two records of the same game and rank still differ. The date is
// fixed at 2026-03-01 12:00:00 UTC.
MatchRecord record(const QString &gameId, int rank)
{
    MatchRecord r;
    r.id = QUuid::createUuid();
    r.gameID = gameId;
    r.date = QDateTime::fromSecsSinceEpoch(1772366400, Qt::UTC);
    r.rank = rank;
    return r;
}

} // namespace

class RecordTests : public QObject {
    Q_OBJECT
private slots:
    void matchSettingsRoundTrip()
    {
        const auto settings = MatchSettings::fromJson(settingsJson());
        QCOMPARE(settings.rounds, 8);
        QCOMPARE(settings.rules, QStringList({"aware", "limit#2"}));
        // Compares the whole object, so a key that was lost, renamed or added when writing would
        // show.
        QCOMPARE(settings.toJson(), settingsJson());
        QCOMPARE(MatchSettings::fromJson(settings.toJson()), settings);
    }

    void matchSettingsIsStrict_data()
    {
        QTest::addColumn<QJsonValue>("value");
        // Two rows for each key, since a key set to null must be refused just like one that is
        // absent: six keys give twelve rows.
        for (const char *key : {"rounds", "seconds", "theme", "difficulty", "rules", "mode"}) {
            auto missing = settingsJson();
            missing.remove(key);
            QTest::addRow("without %s", key) << QJsonValue(missing);
            auto null = settingsJson();
            null.insert(key, QJsonValue::Null);
            QTest::addRow("%s null", key) << QJsonValue(null);
        }
        // From here on s is rebuilt before each change, so that every row has exactly one fault.
        auto s = settingsJson();
        s.insert("rounds", "8");
        QTest::newRow("rounds as text") << QJsonValue(s);
        s = settingsJson();
        // Must be refused, not rounded to 12 or 13.
        s.insert("seconds", 12.5);
        QTest::newRow("fractional seconds") << QJsonValue(s);
        s = settingsJson();
        // A whole number, but far above 2147483647, the largest 32-bit int, so it must be refused
        // before it is narrowed.
        s.insert("rounds", 1e12);
        QTest::newRow("rounds beyond int") << QJsonValue(s);
        s = settingsJson();
        // One bad element refuses the whole list; it is not skipped to leave just "aware".
        s.insert("rules", QJsonArray{"aware", 3});
        QTest::newRow("one rule not text") << QJsonValue(s);
        s = settingsJson();
        s.insert("rules", "aware");
        QTest::newRow("rules as text") << QJsonValue(s);
        s = settingsJson();
        s.insert("mode", false);
        QTest::newRow("mode as boolean") << QJsonValue(s);
        // The element inside is valid; the fault is that the top level is an array.
        QTest::newRow("array") << QJsonValue(QJsonArray{settingsJson()});
    }
    void matchSettingsIsStrict()
    {
        QFETCH(QJsonValue, value);
        QVERIFY(throwsDecodeError([&] { MatchSettings::fromJson(value); }));
    }

    void progressFromServer()
    {
        // The fraction .250 must survive: 1772366400 seconds become 1772366400250 milliseconds in
        // the comparison below.
        auto body = progressJson("2026-03-01T12:00:00.250Z");
        body.insert("dailyDoneOn", "2026-03-01");
        const auto progress = PlayerProgress::fromJson(body, DateEncoding::iso8601);
        QCOMPARE(progress.xp, 480);
        QCOMPARE(progress.history.size(), 1);
        QCOMPARE(progress.history.first().gameID, QStringLiteral("quizrush"));
        QCOMPARE(progress.history.first().date,
                 QDateTime::fromMSecsSinceEpoch(Q_INT64_C(1772366400250), Qt::UTC));
        QCOMPARE(progress.bestScores.value("quizrush"), 2300);
        QCOMPARE(progress.dailyDoneOn, std::optional<QString>("2026-03-01"));
        // Without the key the field is empty and decoding still succeeds. This date has no
        // fraction, so both forms of ISO time are covered.
        QVERIFY(!PlayerProgress::fromJson(progressJson("2026-03-01T12:00:00Z"), DateEncoding::iso8601)
                     .dailyDoneOn.has_value());
    }

    void progressIsStrict_data()
    {
        QTest::addColumn<QJsonValue>("value");
        QTest::addColumn<bool>("cache");
        const QJsonValue isoDate("2026-03-01T12:00:00Z");
        // Lists the required keys only; dailyDoneOn is missing here because it may be absent.
        for (const char *key : {"played", "wins", "streak", "bestStreak", "xp", "weeklyPoints", "history",
                                "recentGames", "bestScores", "stakeWaitlist"}) {
            auto p = progressJson(isoDate);
            p.remove(key);
            QTest::addRow("without %s", key) << QJsonValue(p) << false;
        }
        auto p = progressJson(isoDate);
        p.insert("bestScores", QJsonObject{{"quizrush", "2300"}});
        QTest::newRow("best score as text") << QJsonValue(p) << false;
        p = progressJson(isoDate);
        p.insert("stakeWaitlist", 0);
        QTest::newRow("flag as number") << QJsonValue(p) << false;
        p = progressJson(isoDate);
        // Optional does not mean lenient: when the key is present, its value must be text.
        p.insert("dailyDoneOn", 20260301);
        QTest::newRow("day as number") << QJsonValue(p) << false;
        p = progressJson("2026-03-01T12:00:00");
        QTest::newRow("history date without zone") << QJsonValue(p) << false;
        // The next two rows swap the encodings. A number is a good cache date but is refused from
        // the server, and ISO text is refused in the cache.
        p = progressJson(794750400.5);
        QTest::newRow("cache date from the server") << QJsonValue(p) << false;
        p = progressJson(isoDate);
        QTest::newRow("server date in the cache") << QJsonValue(p) << true;
        auto r = recordJson(isoDate);
        // take() removes the old key and returns its value, so this renames gameID to gameId. The
        // record before it in the history is valid, which shows that one bad record refuses the
        // whole progress.
        r.insert("gameId", r.take("gameID"));
        p = progressJson(isoDate);
        p.insert("history", QJsonArray{recordJson(isoDate), r});
        QTest::newRow("second record keyed gameId") << QJsonValue(p) << false;
        r = recordJson(isoDate);
        r.insert("id", "not-a-uuid");
        // Replaces the history left by the previous row, so the bad id is the only fault in p.
        p.insert("history", QJsonArray{r});
        QTest::newRow("record id not a UUID") << QJsonValue(p) << false;
        r = recordJson(isoDate);
        // QUuid itself parses the form with braces, so the decoder needs its own check of the
        // format to refuse it.
        r.insert("id", "{7c9e6679-7425-40de-944b-e07fc1f90ae7}");
        p.insert("history", QJsonArray{r});
        QTest::newRow("record id in braces") << QJsonValue(p) << false;
    }
    void progressIsStrict()
    {
        QFETCH(QJsonValue, value);
        QFETCH(bool, cache);
        const auto dates = cache ? DateEncoding::secondsSince2001 : DateEncoding::iso8601;
        QVERIFY(throwsDecodeError([&] { PlayerProgress::fromJson(value, dates); }));
    }

    void cacheWritesSecondsSince2001AndUpperCaseIds()
    {
        auto progress = PlayerProgress::fromJson(progressJson("2026-03-01T12:00:00.250Z"), DateEncoding::iso8601);
        const auto cache = progress.toJson(DateEncoding::secondsSince2001);
        const auto entry = cache.value("history").toArray().first().toObject();

        // Works out as 794059200.25. A quarter is exact in binary, so the half-way step through a
        // double loses nothing.
        const double expected = 1772366400.25 - double(unixSecondsAt2001);
        QCOMPARE(entry.value("date").toDouble(), expected);
        QCOMPARE(entry.value("id").toString(), QStringLiteral("7C9E6679-7425-40DE-944B-E07FC1F90AE7"));
        QCOMPARE(entry.value("gameID").toString(), QStringLiteral("quizrush"));
        QVERIFY(!entry.contains("gameId"));
        // An empty optional is left out of the object, not written as null.
        QVERIFY(!cache.contains("dailyDoneOn"));

        // Goes round in both directions: the records read back equal the originals, and writing
        // them again gives the same JSON.
        const auto back = PlayerProgress::fromJson(cache, DateEncoding::secondsSince2001);
        QCOMPARE(back.history, progress.history);
        QCOMPARE(back.toJson(DateEncoding::secondsSince2001), cache);

        progress.dailyDoneOn = QStringLiteral("2026-03-01");
        QCOMPARE(progress.toJson(DateEncoding::secondsSince2001).value("dailyDoneOn").toString(),
                 QStringLiteral("2026-03-01"));
    }

    void cacheReadsUuidInAnyCase()
    {
        auto lower = recordJson(794750400.5);
        auto upper = lower;
        upper.insert("id", lower.value("id").toString().toUpper());
        const auto a = MatchRecord::fromJson(lower, DateEncoding::secondsSince2001);
        const auto b = MatchRecord::fromJson(upper, DateEncoding::secondsSince2001);
        QCOMPARE(a.id, b.id);
        // 978307200 + 794750400 = 1773057600 seconds, then times 1000 plus 500 for the half
        // second. The constant is a qint64, so the sum and the product are computed in 64 bits.
        QCOMPARE(a.date, QDateTime::fromMSecsSinceEpoch((unixSecondsAt2001 + 794750400) * 1000 + 500, Qt::UTC));
    }

    void cacheRefusesUnusableDates_data()
    {
        QTest::addColumn<QJsonValue>("date");
        QTest::newRow("text") << QJsonValue("794750400");
        QTest::newRow("null") << QJsonValue(QJsonValue::Null);
        // A valid JSON number, but its milliseconds fit no 64-bit integer. It has to be refused
        // before the conversion, which C++ leaves undefined for values out of range.
        QTest::newRow("far beyond any date") << QJsonValue(1e300);
    }
    void cacheRefusesUnusableDates()
    {
        QFETCH(QJsonValue, date);
        QVERIFY(throwsDecodeError([&] { MatchRecord::fromJson(recordJson(date), DateEncoding::secondsSince2001); }));
    }

    void statsCountHistoryOfOneGame()
    {
        PlayerProgress progress;
        progress.history = {record("quizrush", 1), record("unorush", 1), record("quizrush", 3),
                            record("quizrush", 1)};
        progress.bestScores.insert("quizrush", 4100);
        // The values are matches, wins and best score. Three of the four records are quizrush and
        // two of those have rank 1; the best score comes from bestScores, not from the history, so
        // unorush has a win but a best of 0.
        QCOMPARE(progress.stats("quizrush"), (GameStats{3, 2, 4100}));
        QCOMPARE(progress.stats("unorush"), (GameStats{1, 1, 0}));
        QCOMPARE(progress.stats("tremor"), (GameStats{0, 0, 0}));
    }

    void sessionIdentities()
    {
        GameRoom room;
        room.code = QStringLiteral("4821");
        QCOMPARE(GameSession::room(room).id(), QStringLiteral("room-4821"));
        QCOMPARE(GameSession::party().id(), QStringLiteral("party"));
        QCOMPARE(GameSession::party().id(), GameSession::party().id());

        MatchConfig config;
        config.game = GameMode::named("quizrush");
        // The copy also takes the id. Once it has a new one the two configs differ although they
        // describe the same game, so a rematch with equal settings counts as another session.
        auto twin = config;
        twin.id = QUuid::createUuid();
        QVERIFY(!(config == twin));
        const auto id = GameSession::match(config).id();
        // Upper case and no braces, whereas QUuid's default text is lower case with braces.
        QVERIFY(QRegularExpression("^[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}$").match(id).hasMatch());
        QCOMPARE(QUuid::fromString(id), config.id);
        QVERIFY(id != GameSession::match(twin).id());
        QCOMPARE(GameSession::match(config).kind(), GameSession::Kind::match);
    }

    void sheetIdentities_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("gameId");
        QTest::addColumn<QString>("id");
        using K = GamesSheet::Kind;
        QTest::newRow("matchmaking") << int(K::matchmaking) << "unorush" << "match-unorush";
        QTest::newRow("create") << int(K::createRoom) << "quizrush" << "create-quizrush";
        QTest::newRow("rooms of a game") << int(K::publicRooms) << "intrurush" << "rooms-intrurush";
        // Without a game the same kind of sheet means all rooms and needs an id of its own.
        QTest::newRow("every room") << int(K::publicRooms) << "" << "rooms-all";
        QTest::newRow("code") << int(K::joinCode) << "" << "code";
        QTest::newRow("settings") << int(K::settings) << "" << "settings";
        QTest::newRow("history") << int(K::history) << "" << "history";
        QTest::newRow("notifications") << int(K::notifications) << "" << "notifications";
        QTest::newRow("personal info") << int(K::personalInfo) << "" << "personalInfo";
    }
    void sheetIdentities()
    {
        QFETCH(int, kind);
        QFETCH(QString, gameId);
        QFETCH(QString, id);
        GamesSheet sheet = GamesSheet::of(GamesSheet::Kind(kind));
        // An empty id in the table stands for no game, so the sheet keeps what of() gave it.
        if (!gameId.isEmpty())
            sheet.game = GameMode::named(gameId);
        QCOMPARE(sheet.id(), id);
    }

    void playRoutesCompareByCaseAndPayload()
    {
        QCOMPARE(PlayRoute::game("unorush"), PlayRoute::game("unorush"));
        QVERIFY(!(PlayRoute::game("unorush") == PlayRoute::game("quizrush")));
        QCOMPARE(PlayRoute::familyPage(GameFamily::words), PlayRoute::familyPage(GameFamily::words));
        QVERIFY(!(PlayRoute::familyPage(GameFamily::words) == PlayRoute::familyPage(GameFamily::bluff)));
        QCOMPARE(PlayRoute::search(), PlayRoute::search());
        // Even with an empty payload a game route is not the search route: the case is compared as
        // well as the payload.
        QVERIFY(!(PlayRoute::search() == PlayRoute::game(QString())));
        // Equal routes must hash alike, or a QHash or QSet could fail to find one that it holds.
        QCOMPARE(qHash(PlayRoute::game("unorush")), qHash(PlayRoute::game("unorush")));
    }
};

static SuiteRegistration<RecordTests> registration;

#include "tst_records.moc"

/*
 * Runs Qt Test cases against the account rules, seven of them table-driven: a _data slot fills the
 * rows and the slot of the same name runs once per row. Rules for names, addresses, dates,
 * password hashes and progress JSON are called directly. Look-alike pseudos are tried twice:
 * through the HTTP routes of a harness server, then through AccountStore over a users table built
 * by hand in an older shape. The class has no fields, so a case that needs a server, database or
 * hasher builds its own. The count of hashes made belongs to PasswordHasher itself, so it is
 * compared before and after rather than with a fixed number.
 */
#include "ServerHarness.h"
#include "accounts/AccountStore.h"
#include "accounts/PseudoLookalikes.h"
#include "accounts/SignupRules.h"
#include "base/Database.h"
#include "base/PasswordHasher.h"
#include "core/JsonReader.h"
#include "wire/PlayerProgress.h"

#include <QElapsedTimer>
#include <QTest>
#include <QUrl>

using namespace velmorra;
using namespace velmorra::server;

// Qt Test finds cases by slot name, so a slot and its _data twin must be renamed together or
// QFETCH finds no column. Q_OBJECT inside a .cpp is also why the .moc is included after the class.
class RulesTests : public QObject {
    Q_OBJECT
private slots:
    // Two limits apply together: 3 to 20 characters, a letter with its accents counting as one,
    // and at most 64 UTF-16 code units.
    void pseudoRule_data()
    {
        QTest::addColumn<QString>("pseudo");
        QTest::addColumn<bool>("valid");
        QTest::newRow("two letters") << "ab" << false;
        QTest::newRow("three letters") << "abc" << true;
        QTest::newRow("twenty") << QString(20, QLatin1Char('a')) << true;
        QTest::newRow("twenty-one") << QString(21, QLatin1Char('a')) << false;
        QTest::newRow("dot, underscore, digits") << "jean.dupont_2" << true;
        QTest::newRow("accented") << "Zoé" << true;
        QTest::newRow("combining accent is one letter") << QString::fromUtf8("Zoe\u0301") << true;
        // 20 letters of two code units each make 40 units, so a limit of twenty counted in code
        // units would wrongly refuse this.
        QTest::newRow("twenty with combining accents")
            << QString::fromUtf8("e\u0301").repeated(20) << true;
        QTest::newRow("other scripts") << "Ωμέγα" << true;
        QTest::newRow("arabic-indic digits") << "٣٤٥" << true;
        QTest::newRow("superscript and fraction") << "a²½" << true;
        // The numeral is a single code point that Unicode classes as a letter-like number, neither
        // a plain letter nor a decimal digit.
        QTest::newRow("roman numeral") << "LouisⅫ" << true;
        QTest::newRow("hyphen") << "jean-luc" << false;
        QTest::newRow("inner space") << "jean luc" << false;
        QTest::newRow("at sign") << "jean@luc" << false;
        QTest::newRow("emoji") << "zoé😀" << false;
        // The joiner is invisible, so this text would read as "admin" on screen while being a
        // different string.
        QTest::newRow("zero-width joiner") << QString::fromUtf8("adm\u200Din") << false;
        QTest::newRow("direction mark") << QString::fromUtf8("abc\u200F") << false;
        // Unicode classes this selector as a combining mark, so a rule that lets in accents has to
        // leave it out explicitly.
        QTest::newRow("variation selector") << QString::fromUtf8("abc\uFE0F") << false;
        // This code point lies beyond U+FFFF and takes two UTF-16 units, a surrogate pair.
        QTest::newRow("tag character") << QString::fromUtf8("abc\U000E0041") << false;
        // A character may hold any number of combining marks: the text is
        // bounded in UTF-16 code units too.
        const auto marked = [](int letters, int marksEach) {
            // Gives letters * (1 + marksEach) code units but only `letters` characters, so the two
            // limits can be tried apart.
            return (QStringLiteral("x") + QString(marksEach, QChar(0x0301))).repeated(letters);
        };
        // 16 * (1 + 3) = 64 units, in 16 characters.
        QTest::newRow("64 code units") << marked(16, 3) << true;
        // The extra mark joins the last letter: still 16 characters, now 65 units, so only the
        // limit in code units can refuse it.
        QTest::newRow("65 code units") << marked(16, 3) + QChar(0x0301) << false;
        // 3 * (1 + 2999) = 9000 units, though three characters are enough for the other limit.
        QTest::newRow("three characters in 9000 code units") << marked(3, 2999) << false;
    }
    void pseudoRule()
    {
        QFETCH(QString, pseudo);
        QFETCH(bool, valid);
        QCOMPARE(SignupRules::isValidPseudo(pseudo), valid);
    }

    void emailRule_data()
    {
        QTest::addColumn<QString>("email");
        QTest::addColumn<bool>("valid");
        QTest::newRow("plain") << "zoe@example.com" << true;
        // The rule is lenient about dots inside either part; only a dot at the start or end of the
        // domain is refused below.
        QTest::newRow("doubled dots") << "zo..e@example..com" << true;
        QTest::newRow("no dot in domain") << "zoe@example" << false;
        QTest::newRow("empty local part") << "@example.com" << false;
        QTest::newRow("domain starts with dot") << "zoe@.example.com" << false;
        QTest::newRow("domain ends with dot") << "zoe@example.com." << false;
        QTest::newRow("two at signs") << "zoe@@example.com" << false;
        QTest::newRow("two at signs apart") << "z@oe@example.com" << false;
        QTest::newRow("space") << "zo e@example.com" << false;
        QTest::newRow("no at sign") << "zoe.example.com" << false;
    }
    void emailRule()
    {
        QFETCH(QString, email);
        QFETCH(bool, valid);
        QCOMPARE(SignupRules::isValidEmail(email), valid);
    }

    void age_data()
    {
        QTest::addColumn<QDate>("birth");
        QTest::addColumn<QDate>("day");
        QTest::addColumn<int>("age");
        // 2026 - 2013 = 13, less one because the birthday has not come yet that year.
        QTest::newRow("day before the birthday") << QDate(2013, 3, 12) << QDate(2026, 3, 11) << 12;
        QTest::newRow("on the birthday") << QDate(2013, 3, 12) << QDate(2026, 3, 12) << 13;
        // In a year without a 29 February the age goes up on the 28th: still 12 on the 27th, 13 a
        // day later.
        QTest::newRow("29 February, non-leap 27th") << QDate(2012, 2, 29) << QDate(2025, 2, 27) << 12;
        QTest::newRow("29 February, non-leap 28th") << QDate(2012, 2, 29) << QDate(2025, 2, 28) << 13;
        // A birth date after the day gives a negative age, not zero: 2026 - 2027 = -1, with the 1
        // January birthday already past in March.
        QTest::newRow("born later") << QDate(2027, 1, 1) << QDate(2026, 3, 12) << -1;
    }
    void age()
    {
        QFETCH(QDate, birth);
        QFETCH(QDate, day);
        QFETCH(int, age);
        QCOMPARE(SignupRules::ageOn(birth, day), age);
    }

    void birthDate_data()
    {
        // Refused texts are listed with a null QDate, which is what the test turns an empty result
        // into.
        QTest::addColumn<QString>("text");
        QTest::addColumn<QDate>("date");
        QTest::newRow("valid") << "2000-05-17" << QDate(2000, 5, 17);
        QTest::newRow("no such day") << "2001-02-29" << QDate();
        QTest::newRow("short month") << "2000-5-17" << QDate();
        QTest::newRow("with a time") << "2000-05-17T00:00:00Z" << QDate();
        // Digits of other scripts are welcome in a pseudo but not in a date.
        QTest::newRow("other digits") << "٢٠٠٠-٠٥-١٧" << QDate();
        QTest::newRow("empty") << "" << QDate();
    }
    void birthDate()
    {
        QFETCH(QString, text);
        QFETCH(QDate, date);
        QCOMPARE(SignupRules::parseBirthDate(text).value_or(QDate()), date);
    }

    void identityKeyIgnoresCaseAndComposition()
    {
        const auto key = SignupRules::identityKey(QStringLiteral("Zoé"));
        QCOMPARE(SignupRules::identityKey(QStringLiteral("ZOÉ")), key);
        QCOMPARE(SignupRules::identityKey(QString::fromUtf8("ZOE\u0301")), key);
        // Case and composition are folded away, accents are not: Zoe and Zoé remain two
        // identities.
        QVERIFY(SignupRules::identityKey(QStringLiteral("Zoe")) != key);
        // The canonical form loses its outer white space, line break included, and has its accent
        // composed into one code point.
        QCOMPARE(SignupRules::canonicalPseudo(QString::fromUtf8(" Zoe\u0301\n")), QStringLiteral("Zoé"));
        QVERIFY(SignupRules::isReservedPseudo(QStringLiteral("tOI")));
        // The whole name must match a reserved one; merely starting with it is allowed.
        QVERIFY(!SignupRules::isReservedPseudo(QStringLiteral("Toii")));
    }

    // A pseudo that passes for another one on screen is taken: at sign-up, in
    // the availability check and in a change of pseudo.
    void lookalikePseudos_data()
    {
        QTest::addColumn<QString>("existing");
        QTest::addColumn<QString>("pseudo");
        QTest::addColumn<bool>("taken");
        QTest::newRow("fullwidth") << "Bruno" << "Ｂｒｕｎｏ" << true;
        QTest::newRow("Cyrillic capital") << "Bruno" << "Вruno" << true;
        QTest::newRow("Cyrillic small") << "Bruno" << "Brunо" << true;
        QTest::newRow("Greek small") << "victor" << "νictor" << true;
        QTest::newRow("Roman numeral") << "Xavier" << "Ⅹavier" << true;
        // U+0954 is a Devanagari acute accent, a different code point from the Latin one but drawn
        // much the same.
        QTest::newRow("look-alike accent") << "Zoé" << QString::fromUtf8("Zoe\u0954") << true;
        QTest::newRow("digit for letter") << "Bob" << "B0B" << true;
        QTest::newRow("other case") << "bruno" << "BRUNO" << true;
        // Nobody here is called Toi: the name is reserved, and its look-alikes are refused with
        // it.
        QTest::newRow("Toi in Cyrillic") << "Bob" << "Тoi" << true;
        QTest::newRow("another accent") << "Zoé" << "Zoè" << false;
        QTest::newRow("no accent") << "Léa" << "Lea" << false;
        QTest::newRow("another letter") << "Bruno" << "Bruna" << false;
        // Written wholly in Cyrillic, with letters such as Б that do not pass for Latin ones, so
        // it is a name of its own.
        QTest::newRow("another script") << "Bruno" << "Бруно" << false;
        // A capital I passes for a small l as written, in neither case alone.
        QTest::newRow("capital I for l, inside") << "Camille" << "CamiIle" << true;
        // Small letters give lola and loia, capitals LOLA and LOIA: the two match only when
        // compared as written.
        QTest::newRow("capital I for l, alone") << "Lola" << "LoIa" << true;
        QTest::newRow("capital I for l, second") << "Alice" << "AIice" << true;
        QTest::newRow("small l for capital I") << "Ilona" << "llona" << true;
        // The counterpart of the rows above: a small i keeps its dot and does not pass for an l.
        QTest::newRow("l and i") << "Lola" << "Loia" << false;
        // Alike in one case only, and kept so.
        QTest::newRow("Cyrillic in capitals") << "Ahha" << "Анна" << true;
        // Capitals turn ß into SS, so both names become STRASSE.
        QTest::newRow("sharp s") << "Strasse" << "Straße" << true;
    }
    void lookalikePseudos()
    {
        QFETCH(QString, existing);
        QFETCH(QString, pseudo);
        QFETCH(bool, taken);
        ServerHarness h;
        QVERIFY(!h.signUp(existing, "first@example.com").isEmpty());
        // A second account is needed to try the change of pseudo, since the first one already owns
        // the name imitated.
        const auto other = h.signUp("Quelqu_un", "other@example.com");
        QVERIFY(!other.isEmpty());

        // Percent-encoding works on UTF-8 and yields plain ASCII, so reading it back as Latin-1
        // loses nothing.
        const auto check = h.get("pseudo/available?pseudo=" + QString::fromLatin1(QUrl::toPercentEncoding(pseudo)));
        QCOMPARE(check.json().value("available").toBool(), !taken);

        const auto change = h.patch("me/pseudo", {{"pseudo", pseudo}}, other);
        QCOMPARE(change.status, taken ? 409 : 200);
        // Frees the pseudo again. In rows where it was granted, the sign-up below would otherwise
        // meet this account's new name and answer 409. In the other rows the account sends the
        // name it already has, which must not clash with itself.
        QCOMPARE(h.patch("me/pseudo", {{"pseudo", "Quelqu_un"}}, other).status, 200);

        // The e-mail is new to this server, so a refusal comes from the pseudo, as the error code
        // then confirms.
        const auto signUp = h.post("auth/signup", {{"pseudo", pseudo},
                                                   {"birthDate", "2000-05-17"},
                                                   {"email", "copy@example.com"},
                                                   {"password", "motdepasse"}});
        QCOMPARE(signUp.status, taken ? 409 : 200);
        if (taken)
            QCOMPARE(signUp.json().value("error").toString(), QStringLiteral("pseudoTaken"));
    }

    // Accounts of a database that an earlier server made are found as well
    // by every key, and every key has its index: made before look-alikes were
    // looked for, with the keys in small letters and in capitals only, or with
    // these keys but no index (a server stopped between adding the keys and
    // indexing them).
    void lookalikesOfEarlierAccountsAreTaken_data()
    {
        QTest::addColumn<bool>("twoKeys");
        QTest::addColumn<bool>("indexed");
        QTest::newRow("no keys") << false << false;
        QTest::newRow("two keys") << true << true;
        QTest::newRow("two keys, no index") << true << false;
    }
    void lookalikesOfEarlierAccountsAreTaken()
    {
        QFETCH(bool, twoKeys);
        QFETCH(bool, indexed);
        Database db(QStringLiteral(":memory:"));
        QVERIFY(db.open(nullptr));
        // The users table without any look-alike column, the oldest of the three states tried.
        db.run(QStringLiteral("CREATE TABLE users (id INTEGER PRIMARY KEY AUTOINCREMENT, pseudo TEXT NOT NULL,"
                              " pseudo_key TEXT NOT NULL UNIQUE, email TEXT NOT NULL, email_key TEXT NOT NULL UNIQUE,"
                              " password_hash TEXT NOT NULL, birth_date TEXT NOT NULL)"));
        if (twoKeys) {
            // SQLite adds a NOT NULL column to an existing table only with a default that is not
            // null, hence the empty string.
            db.run(QStringLiteral("ALTER TABLE users ADD COLUMN pseudo_lookalike TEXT NOT NULL DEFAULT ''"));
            db.run(QStringLiteral("ALTER TABLE users ADD COLUMN pseudo_lookalike_capitals TEXT NOT NULL DEFAULT ''"));
        }
        if (indexed) {
            db.run(QStringLiteral("CREATE INDEX users_pseudo_lookalike ON users (pseudo_lookalike)"));
            db.run(QStringLiteral("CREATE INDEX users_pseudo_lookalike_capitals ON users (pseudo_lookalike_capitals)"));
        }
        for (const auto pseudo : {"Bruno", "Camille"}) {
            const QString name = QString::fromUtf8(pseudo);
            db.run(QStringLiteral("INSERT INTO users (pseudo, pseudo_key, email, email_key, password_hash, birth_date)"
                                  " VALUES (?, ?, ?, ?, 'x', '2000-01-01')"),
                   {name, SignupRules::identityKey(name), name + "@example.com", name.toLower() + "@example.com"});
            // Keys are filled in as well, so these rows stand for accounts whose two older keys
            // are already complete.
            if (twoKeys) {
                const auto keys = PseudoLookalikes::of(name);
                db.run(QStringLiteral("UPDATE users SET pseudo_lookalike = ?, pseudo_lookalike_capitals = ?"
                                      " WHERE pseudo = ?"),
                       {keys.small, keys.capitals, name});
            }
        }

        // Building the store is what must bring the table up to date: columns, keys of existing
        // rows and indexes. It therefore comes after the inserts and before the schema is read.
        const AccountStore accounts(db);
        QStringList keyColumns;
        // Columns are found by prefix instead of being listed, so a key added later must have its
        // index too without a change here.
        for (auto q = db.run(QStringLiteral("SELECT name FROM pragma_table_info('users')"
                                            " WHERE name LIKE 'pseudo_lookalike%'"));
             q.next();)
            keyColumns << q.value(0).toString();
        QStringList indexedColumns;
        for (auto q = db.run(QStringLiteral("SELECT info.name FROM pragma_index_list('users') AS list,"
                                            " pragma_index_info(list.name) AS info"));
             q.next();)
            indexedColumns << q.value(0).toString();
        // With no key column found, the loop below would pass without checking anything.
        QVERIFY(!keyColumns.isEmpty());
        for (const auto &column : std::as_const(keyColumns))
            QVERIFY2(indexedColumns.contains(column), qPrintable(column));
        QVERIFY(accounts.pseudoTaken(QStringLiteral("Вruno")));
        // Matches Camille neither in small letters nor in capitals, so the two older keys cannot
        // find it; the upgrade has to supply a comparison as written.
        QVERIFY(accounts.pseudoTaken(QStringLiteral("CamiIle")));
        QVERIFY(!accounts.pseudoTaken(QStringLiteral("Bruna")));
    }

    // Published PBKDF2-HMAC-SHA256 vectors, as stored hashes.
    void pbkdf2KnownVectors_data()
    {
        QTest::addColumn<QString>("password");
        // Stored form: scheme, iteration count, salt and hash, the last two in base64, separated
        // by dollar signs. The row names give the password, salt and count.
        QTest::addColumn<QString>("stored");
        QTest::newRow("passwd, salt, 1") << "passwd"
                                         << "pbkdf2-sha256$1$c2FsdA==$VawEblbjCJ/sFpHCJUS2BflBhSFt3gRl5oudV8INrLw=";
        QTest::newRow("Password, NaCl, 80000") << "Password"
                                               << "pbkdf2-sha256$80000$TmFDbA==$TdzY9guYviGDDO5e8icB+WQaRBjQTAQUrv8Ih2s0q1Y=";
    }
    void pbkdf2KnownVectors()
    {
        QFETCH(QString, password);
        QFETCH(QString, stored);
        QVERIFY(PasswordHasher::verify(password, stored));
        // One letter more must fail, which a check that accepts everything would not.
        QVERIFY(!PasswordHasher::verify(password + QLatin1Char('x'), stored));
    }

    void hashesAreSaltedAndVerify()
    {
        const PasswordHasher hasher(1000);
        const auto first = hasher.hash(QStringLiteral("motdepasse"));
        const auto second = hasher.hash(QStringLiteral("motdepasse"));
        // The same password gives two different strings because each hash gets its own salt.
        QVERIFY(first != second);
        // The count is written into the stored string. verify is static and knows no hasher, so it
        // must read the count from there.
        QVERIFY(first.startsWith(QStringLiteral("pbkdf2-sha256$1000$")));
        QVERIFY(!first.contains(QStringLiteral("motdepasse")));
        QVERIFY(PasswordHasher::verify(QStringLiteral("motdepasse"), first));
        QVERIFY(PasswordHasher::verify(QStringLiteral("motdepasse"), second));
        QVERIFY(!PasswordHasher::verify(QStringLiteral("Motdepasse"), first));
        // Malformed stored text counts as a wrong password, and so does an iteration count of zero
        // below.
        QVERIFY(!PasswordHasher::verify(QStringLiteral("motdepasse"), QStringLiteral("garbage")));
        QVERIFY(!PasswordHasher::verify(QStringLiteral("motdepasse"), QStringLiteral("pbkdf2-sha256$0$AA==$AA==")));
    }

    // A stand-in for a check answers no sooner than the checks at the
    // hasher's count took, without working a hash out.
    void aStandInTakesAsLongAsACheck()
    {
        // A high count makes the hash last long enough to be compared in whole milliseconds.
        const PasswordHasher hasher(200'000);
        QElapsedTimer timer;
        timer.start();
        // Hashing costs the same derivation as a check, so its duration serves as the yardstick,
        // and it gives the hasher a measured time to go by.
        const auto stored = hasher.hash(QStringLiteral("motdepasse"));
        const auto checkMs = timer.elapsed();
        const auto hashes = PasswordHasher::hashesMade();
        timer.restart();
        const auto matches = QCoro::waitFor(hasher.standInAsync(stored));
        QVERIFY(matches.has_value());
        // A tenth of leeway absorbs timer jitter: against a check of 200 ms, an answer after 180
        // ms still passes.
        QVERIFY2(timer.elapsed() >= checkMs * 9 / 10, qPrintable(QStringLiteral("%1 ms for a check of %2 ms")
                                                                   .arg(timer.elapsed()).arg(checkMs)));
        QCOMPARE(*matches, false);
        QCOMPARE(PasswordHasher::hashesMade(), hashes);
    }

    void progressJsonRoundTrip()
    {
        PlayerProgress progress;
        progress.played = 3;
        progress.history.append({QUuid::createUuid(), QStringLiteral("quizrush"),
                                 QDateTime(QDate(2026, 3, 1), QTime(10, 30), Qt::UTC), 1, 4, 900, 190});
        progress.recentGames = {QStringLiteral("quizrush")};
        progress.bestScores.insert(QStringLiteral("quizrush"), 900);
        progress.dailyDoneOn = QStringLiteral("2026-03-01");
        const auto json = progress.toJson(DateEncoding::iso8601);
        const auto entry = json.value("history").toArray().at(0).toObject();
        // The wire spells this key with a capital D; the similar gameId must not appear beside it.
        QCOMPARE(entry.value("gameID").toString(), QStringLiteral("quizrush"));
        QVERIFY(!entry.contains("gameId"));
        QCOMPARE(entry.value("date").toString(), QStringLiteral("2026-03-01T10:30:00.000Z"));
        // QUuid writes small letters by itself, so the capitals on the wire are a deliberate step
        // of toJson.
        QCOMPARE(entry.value("id").toString(), entry.value("id").toString().toUpper());
        const auto back = PlayerProgress::fromJson(json, DateEncoding::iso8601);
        // The id comes back equal even though it travelled in capitals.
        QCOMPARE(back.history.at(0).id, progress.history.at(0).id);
        QCOMPARE(back.bestScores, progress.bestScores);
        QCOMPARE(back.dailyDoneOn, progress.dailyDoneOn);

        auto missing = json;
        // An absent field is an error, not an empty default, so incomplete progress is never read
        // as a player without scores.
        missing.remove("bestScores");
        QVERIFY_THROWS_EXCEPTION(DecodeError, PlayerProgress::fromJson(missing, DateEncoding::iso8601));
    }
};

// The object has no parent, so whoever calls this owns it.
QObject *makeRulesTests()
{
    return new RulesTests;
}

#include "tst_rules.moc"

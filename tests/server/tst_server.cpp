/*
 * Drives the HTTP API and the WebSocket of a server started by ServerHarness, covering accounts,
 * sessions, profiles, devices, avatars, Facebook links, presence and frame handling. Most tests
 * sign players up, send requests with their tokens, then read the state back through a second
 * request to prove what was or was not stored. Where HTTP shows too little, they reach into the
 * server's database, stores or social hooks. The harness clock is set by hand when a date matters,
 * and a test waits for a socket's "hello" before it counts on that socket receiving frames.
 */
#include "ServerHarness.h"
#include "accounts/AvatarPhotoStore.h"
#include "accounts/DeviceStore.h"
#include "accounts/ProgressStore.h"
#include "base/Database.h"
#include "base/Secrets.h"
#include "base/ServerContext.h"
#include "core/JsonReader.h"
#include "http/Router.h"
#include "http/SessionStore.h"
#include "realtime/RealtimeHub.h"

#include <QBuffer>
#include <QImage>
#include <QJsonArray>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace velmorra;
using namespace velmorra::server;

namespace {

// Code and message that a request without a valid token must get, compared together in
// tokenRequired.
const QString Unauthorized = QStringLiteral("unauthorized");
const QString SessionExpired = QStringLiteral("Ta session a expiré. Reconnecte-toi.");

// Fills the four keys with strings, so a caller can make one value wrong and keep the others
// valid. Cases with a missing key or a value of another type build their own object.
QJsonObject signUpBody(const QString &pseudo, const QString &birthDate, const QString &email, const QString &password)
{
    return {{"pseudo", pseudo}, {"birthDate", birthDate}, {"email", email}, {"password", password}};
}

// The JSON body is nullopt, so the raw bytes travel as given. The type is a separate argument so
// that a test can announce something other than what the bytes contain.
ServerHarness::Reply putAvatar(ServerHarness &h, const QString &token, const QByteArray &bytes,
                               const QByteArray &type = "image/jpeg")
{
    return h.send({"PUT", QStringLiteral("me/avatar"), std::nullopt, bytes, token, {{"Content-Type", type}}});
}

// A reply without an account gives an empty string, because Qt's JSON lookups fall back to empty
// values. Callers that convert the id with toLongLong would then work with 0.
QString idOf(const ServerHarness::Reply &reply)
{
    return reply.json().value("account").toObject().value("id").toString();
}

// Three characters on screen, 9 000 UTF-16 code units: three letters that no
// composition absorbs, each under a pile of acute accents.
QString piledAccents()
{
    // One letter and 2999 accents make 3000 units, and three repeats make 9000. Counted as visible
    // characters the result is 3, inside the 3 to 20 that the pseudo message allows, so a refusal
    // shows that the visible count is not the only test.
    return (QStringLiteral("x") + QString(2999, QChar(0x0301))).repeated(3);
}

} // namespace

// Each private slot is a test, and a slot ending in _data fills the table for the slot of the same
// name, which Qt then runs once per row. Tests build their own harness, so rows can sign up the
// same names again without clashing.
class ServerTests : public QObject {
    Q_OBJECT
private slots:
    void signUpCreatesAnAccountAndASession()
    {
        ServerHarness h;
        QVERIFY(h.started());
        // The pseudo must come back trimmed but with its capitals, the e-mail both trimmed and in
        // lower case.
        const auto reply = h.post("auth/signup", signUpBody("  Zoé.B_2 ", "2000-05-17", "  Zoe@Example.COM ", "motdepasse"));
        QCOMPARE(reply.status, 200);
        const auto json = reply.json();
        QVERIFY(QRegularExpression("^[0-9a-f]{64}$").match(json.value("token").toString()).hasMatch());
        const auto account = json.value("account").toObject();
        QCOMPARE(account.value("pseudo").toString(), QStringLiteral("Zoé.B_2"));
        QCOMPARE(account.value("email").toString(), QStringLiteral("zoe@example.com"));
        QCOMPARE(account.value("birthDate").toString(), QStringLiteral("2000-05-17"));
        QCOMPARE(account.value("provider").toString(), QStringLiteral("email"));
        // Comparing with QJsonValue(false) also demands that the key is there: toBool() would turn
        // a missing key into false and let it pass. The loop over the optional profile keys relies
        // on the same point for empty strings.
        QCOMPARE(account.value("isTest"), QJsonValue(false));
        QVERIFY(!account.value("id").toString().isEmpty());
        for (const auto key : {"firstName", "lastName", "phone", "address", "postalCode", "city", "country"})
            QCOMPARE(account.value(key), QJsonValue(QString()));

        // The new token must already open "me", and the stored account must equal the one in the
        // sign-up reply, key for key.
        const auto me = h.get("me", json.value("token").toString());
        QCOMPARE(me.status, 200);
        QCOMPARE(me.json().value("account").toObject(), account);
    }

    // Besides the rules themselves, the table fixes which fault is reported when a body has two.
    // Emptiness comes before the birth date, the birth date before the pseudo, and the e-mail
    // before the password. A change in the order of the checks shows up in those rows.
    void signUpRefusals_data()
    {
        QTest::addColumn<QJsonObject>("body");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("message");
        const QString empty = "Remplis tous les champs.";
        const QString badEmail = "Cette adresse e-mail n'est pas valide.";
        const QString weak = "Le mot de passe doit faire au moins 8 caractères.";
        const QString badPseudo = "Le pseudo doit faire 3 à 20 caractères : lettres, chiffres, point ou tiret bas.";
        const QString noBirth = "Choisis ta date de naissance.";
        const QString young = "Tu dois avoir au moins 13 ans pour créer un compte.";
        const QString good = "2000-05-17";
        // The typed parameters turn the literals into the types the columns declare, so a row can
        // be written with plain strings.
        auto row = [](const char *name, QJsonObject body, int status, QString code, QString message) {
            QTest::newRow(name) << body << status << code << message;
        };
        row("empty pseudo", signUpBody("", good, "a@b.fr", "motdepasse"), 400, "emptyField", empty);
        row("blank pseudo", signUpBody(" \n ", good, "a@b.fr", "motdepasse"), 400, "emptyField", empty);
        row("empty e-mail", signUpBody("Zoé", good, "", "motdepasse"), 400, "emptyField", empty);
        row("empty password", signUpBody("Zoé", good, "a@b.fr", ""), 400, "emptyField", empty);
        // Two fields are empty here and the blank pseudo decides. An empty birth date alone is not
        // an empty field: the next row expects invalidBirthDate for it.
        row("emptiness before birth date", signUpBody("", "", "a@b.fr", "motdepasse"), 400, "emptyField", empty);
        row("no birth date", signUpBody("Zoé", "", "a@b.fr", "motdepasse"), 400, "invalidBirthDate", noBirth);
        // 2001 is not a leap year, so the text has the right shape but names no real day.
        row("impossible day", signUpBody("Zoé", "2001-02-29", "a@b.fr", "motdepasse"), 400, "invalidBirthDate", noBirth);
        row("birth date before pseudo", signUpBody("ab", "", "a@b.fr", "motdepasse"), 400, "invalidBirthDate", noBirth);
        row("short pseudo", signUpBody("ab", good, "a@b.fr", "motdepasse"), 400, "invalidPseudo", badPseudo);
        row("hyphen", signUpBody("jean-luc", good, "a@b.fr", "motdepasse"), 400, "invalidPseudo", badPseudo);
        // U+200D has no width, so this pseudo looks like "admin" on screen while being a different
        // string.
        row("invisible joiner", signUpBody(QString::fromUtf8("adm\u200Din"), good, "a@b.fr", "motdepasse"), 400,
            "invalidPseudo", badPseudo);
        row("three characters in 9000 code units", signUpBody(piledAccents(), good, "a@b.fr", "motdepasse"), 400,
            "invalidPseudo", badPseudo);
        row("domain without dot", signUpBody("Zoé", good, "zoe@example", "motdepasse"), 400, "invalidEmail", badEmail);
        row("two at signs", signUpBody("Zoé", good, "zoe@@example.com", "motdepasse"), 400, "invalidEmail", badEmail);
        row("e-mail before password", signUpBody("Zoé", good, "zoe@example", "court"), 400, "invalidEmail", badEmail);
        row("seven characters", signUpBody("Zoé", good, "a@b.fr", "1234567"), 400, "weakPassword", weak);
        // Seven letters, each followed by a combining accent, are 14 code units. A length taken in
        // code units would pass the minimum of 8, so the password has to be measured in
        // characters.
        row("seven decomposed accents", signUpBody("Zoé", good, "a@b.fr", QString::fromUtf8("e\u0301").repeated(7)), 400,
            "weakPassword", weak);
        // This person turns 13 on 14 March 2026, so the row depends on the harness clock standing
        // before that birthday.
        row("twelve", signUpBody("Zoé", "2013-03-14", "a@b.fr", "motdepasse"), 400, "tooYoung", young);
        row("born in the future", signUpBody("Zoé", "2030-01-01", "a@b.fr", "motdepasse"), 400, "tooYoung", young);
        // The row's server has no accounts, so "Toi" is refused as a reserved name and not as a
        // duplicate. The next row shows that case does not matter.
        row("Toi", signUpBody("Toi", good, "a@b.fr", "motdepasse"), 409, "pseudoTaken", "Ce pseudo est déjà pris.");
        row("TOI", signUpBody("TOI", good, "a@b.fr", "motdepasse"), 409, "pseudoTaken", "Ce pseudo est déjà pris.");
        // An absent birthDate key is a malformed request, whereas the same key with an empty
        // string is a birth date error.
        row("missing key", QJsonObject{{"pseudo", "Zoé"}, {"email", "a@b.fr"}, {"password", "motdepasse"}}, 400,
            "badRequest", "La requête est invalide.");
        row("number for a string", QJsonObject{{"pseudo", 5}, {"birthDate", good}, {"email", "a@b.fr"}, {"password", "motdepasse"}},
            400, "badRequest", "La requête est invalide.");
    }
    void signUpRefusals()
    {
        QFETCH(QJsonObject, body);
        QFETCH(int, status);
        QFETCH(QString, code);
        QFETCH(QString, message);
        ServerHarness h;
        const auto reply = h.post("auth/signup", body);
        QCOMPARE(reply.status, status);
        // The whole object is compared, so an extra key in the error would fail too. The
        // parentheses keep the commas inside the braces from being read as separate macro
        // arguments.
        QCOMPARE(reply.json(), (QJsonObject{{"error", code}, {"message", message}}));
    }

    void signUpRefusesABodyThatIsNotAnObject()
    {
        ServerHarness h;
        // An array, a null, a cut-off object and an empty body. They go out as raw bytes, since
        // the harness's JSON argument takes an object, and the content type is therefore set by
        // hand.
        for (const QByteArray body : {QByteArray("[1]"), QByteArray("null"), QByteArray("{\"pseudo\":"), QByteArray()}) {
            const auto reply = h.send({"POST", "auth/signup", std::nullopt, body, {}, {{"Content-Type", "application/json"}}});
            QCOMPARE(reply.status, 400);
            QCOMPARE(reply.json().value("error").toString(), QStringLiteral("badRequest"));
        }
    }

    // A body that is not strict JSON is refused before any rule reads it: "al\ice"
    // never signs in as "alice". A pseudo opening with U+FEFF, raw or escaped,
    // reaches the pseudo rules whole and is refused there.
    void bodiesReadStrictly_data()
    {
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("code");
        const QString badRequest = "badRequest";
        QTest::newRow("sign-in, unknown escape") << QByteArray("POST") << "auth/signin"
                                                 << QByteArray(R"({"identifier":"al\ice","password":"motdepasse"})")
                                                 << badRequest;
        // JSON requires control characters inside strings to be escaped, so a real tab byte makes
        // the body invalid even though the keys are right.
        QTest::newRow("sign-in, raw tab") << QByteArray("POST") << "auth/signin"
                                          << QByteArray("{\"identifier\":\"alice\",\"password\":\"motde\tpasse\"}")
                                          << badRequest;
        // The escape is the first half of a surrogate pair with no second half after it, so it
        // stands for no character.
        QTest::newRow("sign-up, lone surrogate") << QByteArray("POST") << "auth/signup"
                                                 << QByteArray(R"({"pseudo":"zed\ud800","birthDate":"2000-05-17",)"
                                                               R"("email":"zed@example.com","password":"motdepasse"})")
                                                 << badRequest;
        QTest::newRow("rename, unknown escape") << QByteArray("PATCH") << "me/pseudo"
                                                << QByteArray(R"({"pseudo":"z\ed"})") << badRequest;
        // EF BB BF is U+FEFF in UTF-8. The z that follows is not a hexadecimal digit, so the last
        // \x escape ends where it should.
        QTest::newRow("rename, raw U+FEFF") << QByteArray("PATCH") << "me/pseudo"
                                            << QByteArray("{\"pseudo\":\"\xef\xbb\xbfzed\"}") << "invalidPseudo";
        QTest::newRow("rename, escaped U+FEFF") << QByteArray("PATCH") << "me/pseudo"
                                                << QByteArray(R"({"pseudo":"\ufeffzed"})") << "invalidPseudo";
    }
    void bodiesReadStrictly()
    {
        QFETCH(QByteArray, method);
        QFETCH(QString, path);
        QFETCH(QByteArray, body);
        QFETCH(QString, code);
        ServerHarness h;
        // Alice really exists, so a reader that dropped the stray backslash would find her account
        // in the first row. The token goes with each request because the rename rows need it.
        const auto token = h.signUp("alice", "alice@example.com");
        const auto reply = h.send({method, path, std::nullopt, body, token, {{"Content-Type", "application/json"}}});
        QCOMPARE(reply.status, 400);
        QCOMPARE(reply.json().value("error").toString(), code);
        QCOMPARE(h.get("me", token).json().value("account").toObject().value("pseudo").toString(),
                 QStringLiteral("alice"));
        // Together with the check on Alice's pseudo, this shows that neither the refused sign-up
        // nor the refused renames left a trace: the name "zed" is still free.
        QCOMPARE(h.get("pseudo/available?pseudo=zed").json().value("available").toBool(), true);
    }

    void oversizedBodyIsRefusedAndNothingStored()
    {
        ServerHarness h;
        auto body = signUpBody("grandcorps", "2000-01-01", "grand@example.org", "motdepasse");
        // The padding alone is as long as the limit, so the keys and quotes around it push the
        // body over.
        body.insert("padding", QString(Router::MaxJsonBodyBytes, QLatin1Char('x')));
        const auto reply = h.post("auth/signup", body);
        QCOMPARE(reply.status, 413);
        QCOMPARE(reply.json().value("error").toString(), QStringLiteral("bodyTooLarge"));
        // The status alone would not show whether the account had been created before the refusal,
        // so the pseudo is asked for afterwards.
        QCOMPARE(h.get("pseudo/available?pseudo=grandcorps").json().value("available").toBool(), true);
    }

    // The app checks the age in the user's zone; the server must accept as soon
    // as the thirteenth birthday has begun anywhere.
    void thirteenthBirthdayBoundary_data()
    {
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<int>("status");
        // The zone furthest ahead is UTC+14. At 09:59 UTC on the 11th it is 23:59 there, still the
        // 11th; one minute later it is 00:00 on the 12th and the birthday has begun.
        QTest::newRow("still the 11th everywhere") << QDateTime(QDate(2026, 3, 11), QTime(9, 59), Qt::UTC) << 400;
        QTest::newRow("the 12th in the earliest zone") << QDateTime(QDate(2026, 3, 11), QTime(10, 0), Qt::UTC) << 200;
        QTest::newRow("the 12th in UTC") << QDateTime(QDate(2026, 3, 12), QTime(12, 0), Qt::UTC) << 200;
    }
    void thirteenthBirthdayBoundary()
    {
        QFETCH(QDateTime, now);
        QFETCH(int, status);
        ServerHarness h;
        // The clock is moved before the sign-up because the age is worked out from the server's
        // time when the request arrives.
        h.clock().setCurrentDateTime(now);
        QCOMPARE(h.post("auth/signup", signUpBody("Zoé", "2013-03-12", "zoe@example.com", "motdepasse")).status, status);
    }

    void passwordOfSevenCharactersAndASpaceIsLongEnough()
    {
        ServerHarness h;
        // Seven digits and a space make eight characters. The space must count toward the minimum
        // and also be kept in the password, which is why signing in without it gives 401.
        QVERIFY(!h.signUp("Zoé", "zoe@example.com", "1234567 ").isEmpty());
        QCOMPARE(h.post("auth/signin", {{"identifier", "Zoé"}, {"password", "1234567 "}}).status, 200);
        QCOMPARE(h.post("auth/signin", {{"identifier", "Zoé"}, {"password", "1234567"}}).status, 401);
    }

    void duplicatesInAnyCase_data()
    {
        QTest::addColumn<QString>("pseudo");
        QTest::addColumn<QString>("email");
        QTest::addColumn<QString>("code");
        QTest::newRow("pseudo in capitals") << "ZOÉ" << "autre@example.com" << "pseudoTaken";
        // An e followed by a combining accent is the same text as é in a different encoding. Names
        // must therefore be compared in a normalised form, with case ignored, or this row would
        // create a second Zoé.
        QTest::newRow("pseudo decomposed") << QString::fromUtf8("zoe\u0301") << "autre@example.com" << "pseudoTaken";
        // The pseudo is new in this row, so only the e-mail can cause the refusal.
        QTest::newRow("e-mail in capitals") << "Autre" << "ZOE@EXAMPLE.COM" << "emailTaken";
    }
    void duplicatesInAnyCase()
    {
        QFETCH(QString, pseudo);
        QFETCH(QString, email);
        QFETCH(QString, code);
        ServerHarness h;
        QVERIFY(!h.signUp("Zoé", "zoe@example.com").isEmpty());
        const auto reply = h.post("auth/signup", signUpBody(pseudo, "2000-05-17", email, "motdepasse"));
        QCOMPARE(reply.status, 409);
        QCOMPARE(reply.json().value("error").toString(), code);
        QVERIFY(!reply.json().value("message").toString().isEmpty());
    }

    void signIn_data()
    {
        QTest::addColumn<QString>("identifier");
        QTest::addColumn<QString>("password");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("code");
        QTest::newRow("e-mail") << "zoe@example.com" << "motdepasse" << 200 << "";
        QTest::newRow("e-mail in capitals") << "ZOE@Example.com" << "motdepasse" << 200 << "";
        QTest::newRow("pseudo") << "Zoé" << "motdepasse" << 200 << "";
        // The identifier is trimmed and compared without case. The two password rows below show
        // the opposite rule: one changed capital or one extra space is a wrong password.
        QTest::newRow("pseudo in capitals, spaces around") << "  ZOÉ\n" << "motdepasse" << 200 << "";
        QTest::newRow("wrong password") << "Zoé" << "motdepassE" << 401 << "invalidCredentials";
        QTest::newRow("password with a space") << "Zoé" << "motdepasse " << 401 << "invalidCredentials";
        // An unknown account gets the same status and code as a wrong password, so those two do
        // not tell whether the account exists.
        QTest::newRow("unknown account") << "Personne" << "motdepasse" << 401 << "invalidCredentials";
        QTest::newRow("empty identifier") << " " << "motdepasse" << 400 << "emptyField";
        QTest::newRow("empty password") << "Zoé" << "" << 400 << "emptyField";
    }
    void signIn()
    {
        QFETCH(QString, identifier);
        QFETCH(QString, password);
        QFETCH(int, status);
        QFETCH(QString, code);
        ServerHarness h;
        const auto token = h.signUp("Zoé", "zoe@example.com");
        // The id comes from the sign-up session, so the different spellings of the identifier can
        // be shown to reach the same account.
        const auto id = idOf(h.get("me", token));
        const auto reply = h.post("auth/signin", {{"identifier", identifier}, {"password", password}});
        QCOMPARE(reply.status, status);
        if (status == 200) {
            const auto newToken = reply.json().value("token").toString();
            // Signing in opens another session with its own token and does not hand back the one
            // from sign-up.
            QVERIFY(newToken != token);
            QCOMPARE(idOf(reply), id);
            QCOMPARE(h.get("me", newToken).status, 200);
        } else {
            // Never "unauthorized": the app would read it as an expired session.
            QCOMPARE(reply.json().value("error").toString(), code);
            QVERIFY(!reply.json().value("message").toString().isEmpty());
        }
    }

    void tokenRequired_data()
    {
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QByteArray>("authorization");
        // Twelve routes, each tried without a header and with an unknown token, give 24 rows; the
        // two header shapes after the loop bring the table to 26. A new route that needs a session
        // belongs in this list.
        const QList<QPair<QByteArray, QString>> routes{
            {"GET", "me"},           {"PATCH", "me/pseudo"},  {"PATCH", "me/profile"}, {"POST", "devices"},
            {"DELETE", "devices/ab"}, {"GET", "avatar/Zoé"},  {"PUT", "me/avatar"},    {"DELETE", "me/avatar"},
            {"GET", "me/facebook"},  {"POST", "me/facebook"}, {"DELETE", "me/facebook"}, {"POST", "auth/signout"},
        };
        for (const auto &[method, path] : routes) {
            QTest::addRow("%s %s, no header", method.constData(), qPrintable(path)) << method << path << QByteArray();
            QTest::addRow("%s %s, unknown token", method.constData(), qPrintable(path))
                << method << path << QByteArray("Bearer 0123abcd");
        }
        QTest::newRow("empty bearer") << QByteArray("GET") << "me" << QByteArray("Bearer ");
        QTest::newRow("other scheme") << QByteArray("GET") << "me" << QByteArray("Basic dG9rZW4=");
    }
    void tokenRequired()
    {
        QFETCH(QByteArray, method);
        QFETCH(QString, path);
        QFETCH(QByteArray, authorization);
        ServerHarness h;
        QVERIFY(!h.signUp("Zoé", "zoe@example.com").isEmpty());
        // The path is percent-encoded with "/" left alone, so "avatar/Zoé" becomes
        // "avatar/Zo%C3%A9" and keeps its two segments. The body is an empty object, which a route
        // such as me/pseudo would find incomplete, so a 401 shows that the token is checked before
        // the body.
        ServerHarness::Request request{method, QString::fromUtf8(QUrl::toPercentEncoding(path, "/")),
                                       QJsonObject{}, {}, {}, {}};
        // The harness's own token field stays empty, and the header is written by hand so that
        // rows can send schemes and values a normal client would not.
        if (!authorization.isEmpty())
            request.headers.append({"Authorization", authorization});
        const auto reply = h.send(request);
        QCOMPARE(reply.status, 401);
        QCOMPARE(reply.json(), (QJsonObject{{"error", Unauthorized}, {"message", SessionExpired}}));
    }

    void signOutRevokesOnlyItsToken()
    {
        ServerHarness h;
        const auto first = h.signUp("Zoé", "zoe@example.com");
        // A second session of the same account, to show that sign-out ends one token and not the
        // whole account.
        const auto second = h.post("auth/signin", {{"identifier", "Zoé"}, {"password", "motdepasse"}})
                                .json().value("token").toString();
        const auto reply = h.post("auth/signout", {}, first);
        QCOMPARE(reply.status, 200);
        QVERIFY(reply.json().contains("ok"));
        QCOMPARE(h.get("me", first).status, 401);
        QCOMPARE(h.get("me", second).status, 200);
        // The first token is already gone, so a repeated sign-out is treated like a request with
        // an unknown token.
        QCOMPARE(h.post("auth/signout", {}, first).status, 401);
    }

    void secretsAreNotStoredInTheClear()
    {
        ServerHarness h;
        const auto token = h.signUp("Zoé", "zoe@example.com", "motdepasse");
        // Secrets do not appear in replies, so the tables are read directly.
        auto &db = h.server().context().db;
        auto sessions = db.run("SELECT token_hash FROM sessions");
        QVERIFY(sessions.next());
        // Only the hash of the token is in the table, so a session is looked up by hashing the
        // token a client presents.
        QCOMPARE(sessions.value(0).toString(), sha256Hex(token));
        auto users = db.run("SELECT password_hash FROM users");
        QVERIFY(users.next());
        const auto stored = users.value(0).toString();
        QVERIFY(stored.startsWith("pbkdf2-sha256$1000$"));
        // The prefix proves the scheme but not what comes after it, so the password itself is also
        // searched for in the stored text.
        QVERIFY(!stored.contains("motdepasse"));
    }

    void accountsSurviveARestart()
    {
        // Declared before the servers, so it is destroyed after them and the database file is not
        // removed while a server has it open.
        QTemporaryDir dir;
        ServerOptions options;
        options.databasePath = dir.filePath("server.sqlite");
        QString token;
        {
            // The scope ends the first server before the second opens the same file. What the
            // second one knows must then come from disk.
            ServerHarness first(options);
            QVERIFY(first.started());
            token = first.signUp("Zoé", "zoe@example.com");
            QCOMPARE(first.patch("me/profile", {{"firstName", "Zoé"}, {"lastName", "Martin"}, {"phone", ""},
                                                {"address", ""}, {"postalCode", ""}, {"city", "Lyon"}, {"country", ""}},
                                 token).status, 200);
        }
        const auto othersMayRead = QFileDevice::ReadGroup | QFileDevice::ReadOther;
        // Checked while no server is running: neither the group nor other users may read the file
        // that holds the accounts.
        QVERIFY(!(QFile::permissions(options.databasePath) & othersMayRead));
        ServerHarness second(options);
        QVERIFY(second.started());
        const auto me = second.get("me", token);
        QCOMPARE(me.status, 200);
        QCOMPARE(me.json().value("account").toObject().value("city").toString(), QStringLiteral("Lyon"));
        QCOMPARE(second.post("auth/signin", {{"identifier", "zoe@example.com"}, {"password", "motdepasse"}}).status, 200);
        // signUp gives an empty token when refused. The name rule, case included, must still hold
        // against accounts written by the earlier server.
        QVERIFY(second.signUp("ZOÉ", "autre@example.com").isEmpty());
    }

    void meCarriesAccountAndCompleteZeroProgress()
    {
        ServerHarness h;
        const auto token = h.signUp("Zoé", "zoe@example.com");
        const auto json = h.get("me", token).json();
        QVERIFY(json.value("account").isObject());
        const auto progress = json.value("progress").toObject();
        for (const auto key : {"played", "wins", "streak", "bestStreak", "xp", "weeklyPoints"}) {
            QVERIFY2(progress.value(key).isDouble(), key);
            // The fallback of -1 separates a real 0 from a value that cannot be read as an
            // integer, and isDouble just above has already ruled out a missing key or a string.
            QCOMPARE(progress.value(key).toInt(-1), 0);
        }
        QCOMPARE(progress.value("history"), QJsonValue(QJsonArray()));
        QCOMPARE(progress.value("recentGames"), QJsonValue(QJsonArray()));
        QCOMPARE(progress.value("bestScores"), QJsonValue(QJsonObject()));
        QCOMPARE(progress.value("stakeWaitlist"), QJsonValue(false));
        // With no daily game done the key is left out altogether, not sent as null or as an empty
        // string.
        QVERIFY(!progress.contains("dailyDoneOn"));
    }

    void meShowsStoredHistoryWithTheAppsKeys()
    {
        ServerHarness h;
        const auto token = h.signUp("Zoé", "zoe@example.com");
        PlayerProgress progress;
        progress.played = 1;
        progress.history.append({QUuid::createUuid(), "quizrush", QDateTime(QDate(2026, 3, 1), QTime(9, 0), Qt::UTC),
                                 1, 4, 900, 190});
        // The progress is saved straight into the store, so the test can choose the entry's date
        // and figures without playing a match.
        h.server().context().progress.save(idOf(h.get("me", token)).toLongLong(), progress);
        const auto entry = h.get("me", token).json().value("progress").toObject().value("history").toArray().at(0).toObject();
        // The key must be spelled "gameID", with both capitals, because JSON keys are matched
        // exactly.
        QCOMPARE(entry.value("gameID").toString(), QStringLiteral("quizrush"));
        QVERIFY(parseIsoDate(entry.value("date").toString()).has_value());
        // The final Z marks the time as UTC. A date that parses could still carry another offset,
        // so both are checked.
        QVERIFY(entry.value("date").toString().endsWith('Z'));
    }

    void pseudoChange()
    {
        ServerHarness h;
        const auto zoe = h.signUp("Zoé", "zoe@example.com");
        const auto bob = h.signUp("Bob", "bob@example.com");
        // Zoé asks and Bob accepts, which makes Bob a friend who should hear about the rename.
        QCOMPARE(h.post("friends/requests", {{"userId", idOf(h.get("me", bob))}}, zoe).status, 200);
        QCOMPARE(h.post("friends/requests/" + idOf(h.get("me", zoe)) + "/accept", {}, bob).status, 200);
        auto listener = h.openSocket(bob);
        // Waiting for the greeting proves that the server has registered the socket. A rename sent
        // earlier could go out before Bob is listening.
        QVERIFY(listener->waitForFrame("hello"));

        const auto reply = h.patch("me/pseudo", {{"pseudo", "  Zoé.B "}}, zoe);
        QCOMPARE(reply.status, 200);
        QCOMPARE(reply.json().value("account").toObject().value("pseudo").toString(), QStringLiteral("Zoé.B"));
        const auto renamed = listener->waitForFrame("renamed");
        QVERIFY(renamed);
        QCOMPARE(renamed->value("from").toString(), QStringLiteral("Zoé"));
        QCOMPARE(renamed->value("to").toString(), QStringLiteral("Zoé.B"));

        // The new name works for signing in, without case, and the old one stops at once. The
        // password is untouched by the change.
        QCOMPARE(h.post("auth/signin", {{"identifier", "zoé.b"}, {"password", "motdepasse"}}).status, 200);
        QCOMPARE(h.post("auth/signin", {{"identifier", "Zoé"}, {"password", "motdepasse"}}).status, 401);
        // The old pseudo is free again.
        QCOMPARE(h.patch("me/pseudo", {{"pseudo", "zoé"}}, bob).status, 200);
    }

    void pseudoChangeRefusals_data()
    {
        QTest::addColumn<QString>("pseudo");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("code");
        QTest::newRow("another player's, other case") << "BOB" << 409 << "pseudoTaken";
        QTest::newRow("Toi") << "tOi" << 409 << "pseudoTaken";
        QTest::newRow("invalid") << "a-b" << 400 << "invalidPseudo";
        QTest::newRow("three characters in 9000 code units") << piledAccents() << 400 << "invalidPseudo";
        // Two spaces are trimmed to nothing, so this counts as an empty field and not as a pseudo
        // that is too short.
        QTest::newRow("empty") << "  " << 400 << "emptyField";
    }
    void pseudoChangeRefusals()
    {
        QFETCH(QString, pseudo);
        QFETCH(int, status);
        QFETCH(QString, code);
        ServerHarness h;
        const auto zoe = h.signUp("Zoé", "zoe@example.com");
        h.signUp("Bob", "bob@example.com");
        const auto reply = h.patch("me/pseudo", {{"pseudo", pseudo}}, zoe);
        QCOMPARE(reply.status, status);
        QCOMPARE(reply.json().value("error").toString(), code);
        if (code == "pseudoTaken")
            QCOMPARE(reply.json().value("message").toString(), QStringLiteral("Ce pseudo est déjà pris."));
        // Checked for each row: a refused rename leaves the name as it was.
        QCOMPARE(h.get("me", zoe).json().value("account").toObject().value("pseudo").toString(), QStringLiteral("Zoé"));
    }

    void ownPseudoInAnotherCaseIsAllowed()
    {
        ServerHarness h;
        const auto zoe = h.signUp("Zoé", "zoe@example.com");
        // "ZOÉ" equals the player's current name once case is ignored, so the uniqueness check has
        // to leave out the account being renamed. Without that, nobody could correct the capitals
        // of their own pseudo.
        const auto reply = h.patch("me/pseudo", {{"pseudo", "ZOÉ"}}, zoe);
        QCOMPARE(reply.status, 200);
        QCOMPARE(reply.json().value("account").toObject().value("pseudo").toString(), QStringLiteral("ZOÉ"));
    }

    void pseudoAvailable_data()
    {
        QTest::addColumn<QString>("query"); // as the app encodes it
        QTest::addColumn<bool>("asZoe");
        QTest::addColumn<bool>("available");
        QTest::addColumn<QString>("message");
        const QString taken = "Ce pseudo est déjà pris.";
        const QString invalid = "Le pseudo doit faire 3 à 20 caractères : lettres, chiffres, point ou tiret bas.";
        // %2E is the dot and %5F the underscore, both allowed in a pseudo once decoded.
        QTest::newRow("free, with dot and underscore") << "new%2Euser%5F1" << false << true << "";
        QTest::newRow("taken, other case") << "BOB" << false << false << taken;
        QTest::newRow("taken, accent encoded") << "ZO%C3%89" << false << false << taken;
        // The answer depends on who asks: the owner's token makes their own name available to
        // them, while the same query without a token finds it taken.
        QTest::newRow("own pseudo, signed in") << "zo%C3%A9" << true << true << "";
        QTest::newRow("own pseudo, anonymous") << "zo%C3%A9" << false << false << taken;
        QTest::newRow("Toi") << "toi" << true << false << taken;
        QTest::newRow("too short") << "ab" << false << false << invalid;
        // %2B decodes to a plus, which a pseudo may not contain.
        QTest::newRow("plus stays a plus") << "ab%2Bc" << false << false << invalid;
        // Form decoding would turn the plus into a space, and "abc " trimmed is a valid free name.
        // The row expects a refusal, so the plus must reach the rules as itself.
        QTest::newRow("raw plus is not a space") << "abc+" << false << false << invalid;
        // Three letters and 62 accents are 65 code units but still three characters on screen, a
        // far smaller pile than in the 9000-unit rows.
        QTest::newRow("three characters in 65 code units")
            << QString::fromLatin1(QUrl::toPercentEncoding(QStringLiteral("xxx") + QString(62, QChar(0x0301))))
            << false << false << invalid;
    }
    void pseudoAvailable()
    {
        QFETCH(QString, query);
        QFETCH(bool, asZoe);
        QFETCH(bool, available);
        QFETCH(QString, message);
        ServerHarness h;
        const auto zoe = h.signUp("Zoé", "zoe@example.com");
        h.signUp("Bob", "bob@example.com");
        const auto reply = h.get("pseudo/available?pseudo=" + query, asZoe ? zoe : QString());
        // Taken and invalid names are still answered with 200. The result is in the body, so the
        // status tells the app nothing about the name.
        QCOMPARE(reply.status, 200);
        const auto json = reply.json();
        QCOMPARE(json.value("available"), QJsonValue(available));
        QCOMPARE(json.value("message").toString(), message);
    }

    void profileIsStoredAsSent()
    {
        ServerHarness h;
        const auto token = h.signUp("Zoé", "zoe@example.com");
        // The spaces around the first name and the line break in the address must come back
        // unchanged. Profile fields are not trimmed, unlike the pseudo and the e-mail.
        const QJsonObject details{{"firstName", " Zoé "}, {"lastName", ""},       {"phone", "06 12 34 56 78"},
                                  {"address", "3 rue\nde la Paix"}, {"postalCode", "75002"}, {"city", "Paris"},
                                  {"country", "France"}};
        const auto reply = h.patch("me/profile", details, token);
        QCOMPARE(reply.status, 200);
        const auto account = h.get("me", token).json().value("account").toObject();
        for (auto it = details.begin(); it != details.end(); ++it)
            QCOMPARE(account.value(it.key()), it.value());
        QCOMPARE(reply.json().value("account").toObject(), account);

        // All the keys have to be present and have to be strings: one absent key or one number
        // refuses the whole request. The last comparison shows that neither refused request wrote
        // part of its fields.
        auto missing = details;
        missing.remove("country");
        QCOMPARE(h.patch("me/profile", missing, token).status, 400);
        auto mistyped = details;
        mistyped.insert("postalCode", 75002);
        QCOMPARE(h.patch("me/profile", mistyped, token).status, 400);
        QCOMPARE(h.get("me", token).json().value("account").toObject(), account);
    }

    // Bounds in UTF-16 code units, far above any real name or address.
    void profileFieldBounds_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("message"); // empty when the value is stored
        const auto tooLong = [](const char *label) {
            return QStringLiteral("Le champ «\u00A0%1\u00A0» est trop long.").arg(QString::fromUtf8(label));
        };
        const auto letters = [](int count) { return QString(count, QLatin1Char('a')); };
        // The label is what the player reads in the message, and it differs from the JSON key:
        // "address" is shown as "Rue et numéro".
        const struct {
            const char *key;
            const char *label;
            int bound;
        } fields[] = {
            {"firstName", "Prénom", 100},
            {"lastName", "Nom", 100},
            {"phone", "Téléphone", 40},
            {"address", "Rue et numéro", 200},
            {"postalCode", "Code postal", 20},
            {"city", "Ville", 200},
            {"country", "Pays", 100},
        };
        // Two rows per field pin the bound from both sides. For firstName, 100 letters are stored
        // and 101 are refused.
        for (const auto &field : fields) {
            QTest::addRow("%s at its bound", field.key) << field.key << letters(field.bound) << QString();
            QTest::addRow("%s one over", field.key) << field.key << letters(field.bound + 1) << tooLong(field.label);
        }
        QTest::newRow("address of 30 000") << "address" << letters(30000) << tooLong("Rue et numéro");
        // Each emoji takes two code units, so 51 of them make 102, over the bound of 100, although
        // 51 characters would fit.
        QTest::newRow("first name of 51 emoji, 102 code units")
            << "firstName" << QStringLiteral("😀").repeated(51) << tooLong("Prénom");
    }
    void profileFieldBounds()
    {
        QFETCH(QString, key);
        QFETCH(QString, value);
        QFETCH(QString, message);
        ServerHarness h;
        const auto token = h.signUp("Zoé", "zoe@example.com");
        const auto before = h.get("me", token).json().value("account").toObject();
        QJsonObject details{{"firstName", "Zoé"}, {"lastName", "Martin"}, {"phone", "0612345678"},
                            {"address", "3 rue de la Paix"}, {"postalCode", "75002"}, {"city", "Paris"},
                            {"country", "France"}};
        // insert replaces the value under an existing key, so the other six fields stay valid and
        // a refusal can only concern the one being tested.
        details.insert(key, value);
        const auto reply = h.patch("me/profile", details, token);
        const auto account = h.get("me", token).json().value("account").toObject();
        if (message.isEmpty()) {
            QCOMPARE(reply.status, 200);
            QCOMPARE(account.value(key).toString(), value);
        } else {
            QCOMPARE(reply.status, 400);
            QCOMPARE(reply.json(), (QJsonObject{{"error", "fieldTooLong"}, {"message", message}}));
            // One field over its bound rejects the request as a whole, and the account must be
            // exactly what it was before.
            QCOMPARE(account, before);
        }
    }

    void devices()
    {
        ServerHarness h;
        const auto zoe = h.signUp("Zoé", "zoe@example.com");
        const auto bob = h.signUp("Bob", "bob@example.com");
        auto &store = h.server().context().devices;
        const auto zoeId = idOf(h.get("me", zoe)).toLongLong();

        QCOMPARE(h.post("devices", {{"token", "0a1b2c3d"}, {"sandbox", false}}, zoe).status, 200);
        QCOMPARE(store.tokensOf(zoeId), QStringList{"0a1b2c3d"});
        // Three refused bodies: a token that is not hexadecimal, a missing sandbox flag, and the
        // flag sent as a string. The last two use a valid token so that the flag alone is at
        // fault.
        QCOMPARE(h.post("devices", {{"token", "not hex"}, {"sandbox", false}}, zoe).status, 400);
        QCOMPARE(h.post("devices", {{"token", "0a1b"}}, zoe).status, 400);
        QCOMPARE(h.post("devices", {{"token", "0a1b"}, {"sandbox", "false"}}, zoe).status, 400);

        // Someone else cannot remove Zoé's device.
        QCOMPARE(h.del("devices/0a1b2c3d", bob).status, 200);
        // Bob's request was answered with 200 even though it removed nothing, so the status proves
        // nothing and the store has to be read.
        QCOMPARE(store.tokensOf(zoeId), QStringList{"0a1b2c3d"});
        QCOMPARE(h.del("devices/0a1b2c3d", zoe).status, 200);
        QVERIFY(store.tokensOf(zoeId).isEmpty());
    }

    // The app unregisters its device and signs out at the same time; whichever
    // lands first, the device must not keep receiving that account's alerts.
    void signOutDropsTheDevicesOfThatSession()
    {
        ServerHarness h;
        const auto phone = h.signUp("Zoé", "zoe@example.com");
        const auto laptop = h.post("auth/signin", {{"identifier", "Zoé"}, {"password", "motdepasse"}})
                                .json().value("token").toString();
        const auto zoeId = idOf(h.get("me", phone)).toLongLong();
        // Each device is registered with the token of its own session. That link lets the sign-out
        // drop aa01 and leave bb02, although both belong to the same account.
        h.post("devices", {{"token", "aa01"}, {"sandbox", false}}, phone);
        h.post("devices", {{"token", "bb02"}, {"sandbox", false}}, laptop);
        QCOMPARE(h.post("auth/signout", {}, phone).status, 200);
        QCOMPARE(h.server().context().devices.tokensOf(zoeId), QStringList{"bb02"});
    }

    void avatar()
    {
        ServerHarness h;
        const auto zoe = h.signUp("Zoé", "zoe@example.com");
        const auto bob = h.signUp("Bob", "bob@example.com");
        QCOMPARE(h.post("friends/requests", {{"userId", idOf(h.get("me", bob))}}, zoe).status, 200);
        QCOMPARE(h.post("friends/requests/" + idOf(h.get("me", zoe)) + "/accept", {}, bob).status, 200);
        auto listener = h.openSocket(bob);
        QVERIFY(listener->waitForFrame("hello"));
        // The account is called "Zoé", so asking for "ZOÉ" shows that the photo lookup ignores
        // case. É has to be percent-encoded to travel in a path.
        const auto path = QStringLiteral("avatar/") + QUrl::toPercentEncoding(QStringLiteral("ZOÉ"));

        // Before any upload the player exists but the photo does not, which gives the same 404 as
        // after the removal at the end.
        QCOMPARE(h.get(path, bob).status, 404);
        const auto jpeg = jpegBytes(Qt::red);
        const auto put = putAvatar(h, zoe, jpeg);
        QCOMPARE(put.status, 200);
        QVERIFY(parseJson(put.body).has_value());
        // Bob is Zoé's friend, so his open socket is told that her photo changed. The frame
        // carries the stored spelling of the name.
        const auto frame = listener->waitForFrame("avatar");
        QVERIFY(frame);
        QCOMPARE(frame->value("pseudo").toString(), QStringLiteral("Zoé"));

        const auto got = h.get(path, bob);
        QCOMPARE(got.status, 200);
        const auto served = QImage::fromData(got.body, "JPEG");
        QCOMPARE(served.size(), QSize(480, 480));
        // JPEG is lossy, so a red picture may not come back at exactly 255. The centre is sampled
        // and a small margin is allowed.
        QVERIFY(served.pixelColor(240, 240).red() > 240);
        QCOMPARE(got.header("Content-Type"), QByteArray("image/jpeg"));
        const auto etag = got.header("ETag");
        QVERIFY(QRegularExpression(R"(^"[0-9a-f]+"$)").match(QString::fromLatin1(etag)).hasMatch());

        // Repeats Bob's request with an If-None-Match header, which asks for the picture only if
        // its current tag is none of those listed.
        auto conditional = [&](const QByteArray &tag) {
            return h.send({"GET", path, std::nullopt, {}, bob, {{"If-None-Match", tag}}});
        };
        // A matching tag saves the transfer: the reply has no body but still repeats the tag.
        const auto notModified = conditional(etag);
        QCOMPARE(notModified.status, 304);
        QVERIFY(notModified.body.isEmpty());
        QCOMPARE(notModified.header("ETag"), etag);
        // If-None-Match uses weak comparison, so the W/ prefix is ignored, and the header may list
        // several tags of which one match is enough. An unrelated tag or an empty quoted one gets
        // the full picture.
        QCOMPARE(conditional("W/" + etag).status, 304);
        QCOMPARE(conditional("\"other\", " + etag).status, 304);
        QCOMPARE(conditional("\"other\"").status, 200);
        QCOMPARE(conditional("\"\"").status, 200);

        // A new photo gets a new tag.
        QCOMPARE(putAvatar(h, zoe, jpegBytes(Qt::blue)).status, 200);
        // The old tag no longer matches, so a client that kept the first photo is sent the second.
        QCOMPARE(conditional(etag).status, 200);

        // Earlier "avatar" frames are still in the list and would satisfy the wait below at once,
        // so they are cleared before the removal.
        listener->frames.clear();
        const auto removed = h.del("me/avatar", zoe);
        QCOMPARE(removed.status, 200);
        QVERIFY(listener->waitForFrame("avatar"));
        const auto gone = h.get(path, bob);
        QCOMPARE(gone.status, 404);
        QCOMPARE(gone.json().value("error").toString(), QStringLiteral("notFound"));
        QVERIFY(!gone.json().value("message").toString().isEmpty());
        // Removing a photo that is already gone is not an error.
        QCOMPARE(h.del("me/avatar", zoe).status, 200);
    }

    void avatarUploadIsChecked_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QByteArray>("type");
        QTest::addColumn<int>("status");
        // A real picture is encoded, so the PNG row is refused for its format and not for being
        // damaged.
        QImage image(8, 8, QImage::Format_RGB32);
        image.fill(Qt::green);
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        QTest::newRow("PNG") << png << QByteArray("image/jpeg") << 400;
        // A 1 x 1 GIF (Qt reads GIF but does not write it).
        QTest::newRow("GIF said to be a JPEG")
            << QByteArray::fromBase64("R0lGODlhAQABAIAAAP///wAAACH5BAEAAAAALAAAAAABAAEAAAICRAEAOw==")
            << QByteArray("image/jpeg") << 400;
        QTest::newRow("not an image") << QByteArray("hello") << QByteArray("image/jpeg") << 400;
        QTest::newRow("empty") << QByteArray() << QByteArray("image/jpeg") << 400;
        // The reverse case: the bytes are a proper JPEG and only the announced type is wrong, so
        // both have to agree.
        QTest::newRow("JPEG said to be JSON") << jpegBytes(Qt::red, 16) << QByteArray("application/json") << 400;
        // These 3,145,728 bytes are no image either, yet the answer is 413 and not 400: the size
        // is judged before the content.
        QTest::newRow("too heavy") << QByteArray(3 * 1024 * 1024, 'x') << QByteArray("image/jpeg") << 413;
    }
    void avatarUploadIsChecked()
    {
        QFETCH(QByteArray, body);
        QFETCH(QByteArray, type);
        QFETCH(int, status);
        ServerHarness h;
        const auto zoe = h.signUp("Zoé", "zoe@example.com");
        const auto reply = putAvatar(h, zoe, body, type);
        QCOMPARE(reply.status, status);
        QVERIFY(!reply.json().value("message").toString().isEmpty());
        // After a refused upload the player must still have no photo.
        QCOMPARE(h.get("avatar/Zo%C3%A9", zoe).status, 404);
    }

    // Whoever finds no profile of a player, blocked by them or blocking them,
    // finds no photo either; the owner still sees their own.
    void aBlockHidesThePhoto_data()
    {
        QTest::addColumn<bool>("zoeBlocks");
        QTest::newRow("Zoé blocks Bob") << true;
        QTest::newRow("Bob blocks Zoé") << false;
    }
    void aBlockHidesThePhoto()
    {
        QFETCH(bool, zoeBlocks);
        ServerHarness h;
        const auto zoe = h.signUp("Zoé", "zoe@example.com");
        const auto bob = h.signUp("Bob", "bob@example.com");
        QCOMPARE(putAvatar(h, zoe, jpegBytes(Qt::red)).status, 200);
        const auto path = QStringLiteral("avatar/Zo%C3%A9");
        // Bob can see the photo before the block, so the 404 that follows is caused by the block
        // and nothing else.
        QCOMPARE(h.get(path, bob).status, 200);

        // Both directions run through the same lines: the pair only decides who sends the request,
        // while Zoé stays the owner of the photo and Bob the one looking.
        const auto [blocker, blocked] = zoeBlocks ? std::pair(zoe, bob) : std::pair(bob, zoe);
        QCOMPARE(h.post("blocks", {{"userId", idOf(h.get("me", blocked))}}, blocker).status, 200);
        QCOMPARE(h.get(QStringLiteral("users/") + idOf(h.get("me", zoe)), bob).status, 404);
        const auto hidden = h.get(path, bob);
        QCOMPARE(hidden.status, 404);
        // The wording is the one used for a player without a photo, so the reply does not reveal
        // that there is a block.
        QCOMPARE(hidden.json().value("message").toString(), QStringLiteral("Ce joueur n'a pas de photo."));
        QCOMPARE(h.get(path, zoe).status, 200);
    }

    // A path value is one segment: an encoded "/" does not reach another route.
    void pathValuesAreOneDecodedSegment()
    {
        ServerHarness h;
        const auto zoe = h.signUp("Zoé", "zoe@example.com");
        // Split first and decoded afterwards, the value is the single name "x/../me", which no
        // player has. Decoding before splitting could have led to the "me" route.
        const auto reply = h.get("avatar/x%2F..%2Fme", zoe);
        QCOMPARE(reply.status, 404);
        QCOMPARE(reply.json().value("message").toString(), QStringLiteral("Ce joueur n'a pas de photo."));
        // Both replies are 404, so the message tells them apart: a known route with no photo to
        // give, against a path with one segment too many that fits no route.
        QCOMPARE(h.get("avatar/Zo%C3%A9/extra", zoe).json().value("message").toString(),
                 QStringLiteral("Cette adresse n'existe pas."));
    }

    void unknownRoutesAnswerInJson()
    {
        ServerHarness h;
        const auto missing = h.get("nowhere");
        QCOMPARE(missing.status, 404);
        QCOMPARE(missing.json().value("error").toString(), QStringLiteral("notFound"));
        // The path exists for POST, so the server answers that the method is wrong and not that
        // the address is unknown.
        const auto wrongMethod = h.get("auth/signin");
        QCOMPARE(wrongMethod.status, 405);
        QCOMPARE(wrongMethod.json().value("error").toString(), QStringLiteral("methodNotAllowed"));
        // The socket's path answers a plain request instead of leaving it hanging.
        const auto plain = h.get("ws");
        QCOMPARE(plain.status, 426);
        QCOMPARE(plain.json().value("error").toString(), QStringLiteral("upgradeRequired"));
    }

    void facebookIsOutOfReachByDefault()
    {
        ServerHarness h;
        const auto zoe = h.signUp("Zoé", "zoe@example.com");
        QCOMPARE(h.get("me/facebook", zoe).json(), (QJsonObject{{"linked", false}}));
        // With default options the link attempt fails as unavailable whatever the token, and the
        // state read before and after it must be unlinked.
        const auto reply = h.post("me/facebook", {{"accessToken", "EAAB123"}}, zoe);
        QCOMPARE(reply.status, 503);
        QCOMPARE(reply.json(), (QJsonObject{{"error", "facebookUnavailable"},
                                            {"message", "La connexion à Facebook n'est pas disponible sur ce serveur."}}));
        QCOMPARE(h.get("me/facebook", zoe).json(), (QJsonObject{{"linked", false}}));
    }

    void facebookTestFriends()
    {
        ServerOptions options;
        // The list holds a name with no account, Zoé herself, and Bob twice in different case. The
        // expected reply keeps the order of the list and names Bob once, then Alice.
        options.facebookTestFriends = QStringList{"bob", "ghost", "ZOÉ", "Alice", "BOB"};
        ServerHarness h(options);
        const auto zoe = h.signUp("Zoé", "zoe@example.com");
        const auto bob = h.signUp("Bob", "bob@example.com");
        const auto alice = h.signUp("Alice", "alice@example.com");
        const auto bobId = idOf(h.get("me", bob)).toLongLong();
        const auto aliceId = idOf(h.get("me", alice)).toLongLong();
        // Replacing the social lookups sets the friendships and requests directly. Alice appears
        // in both lists and Bob only among the requests, so the two flags can be seen to vary
        // separately.
        h.server().social().friendsOf = [=](qint64) { return QList<qint64>{aliceId}; };
        h.server().social().sentRequestsOf = [=](qint64) { return QList<qint64>{aliceId, bobId}; };

        QCOMPARE(h.post("me/facebook", {{"accessToken", ""}}, zoe).status, 400);
        const auto reply = h.post("me/facebook", {{"accessToken", "EAAB123"}}, zoe);
        QCOMPARE(reply.status, 200);
        const QJsonArray expected{
            QJsonObject{{"id", QString::number(bobId)}, {"pseudo", "Bob"}, {"isFriend", false}, {"requested", true}},
            QJsonObject{{"id", QString::number(aliceId)}, {"pseudo", "Alice"}, {"isFriend", true}, {"requested", true}},
        };
        QCOMPARE(reply.json().value("friends").toArray(), expected);
        QCOMPARE(h.get("me/facebook", zoe).json(), (QJsonObject{{"linked", true}}));
        // The link belongs to one account: Bob is in the returned list, yet his own account stays
        // unlinked.
        QCOMPARE(h.get("me/facebook", bob).json(), (QJsonObject{{"linked", false}}));
        QCOMPARE(h.del("me/facebook", zoe).status, 200);
        QCOMPARE(h.get("me/facebook", zoe).json(), (QJsonObject{{"linked", false}}));
    }

    void socketRefusedWithoutAValidToken_data()
    {
        QTest::addColumn<QString>("token");
        QTest::newRow("no token") << QString();
        QTest::newRow("unknown token") << QStringLiteral("0123abcd");
    }
    void socketRefusedWithoutAValidToken()
    {
        QFETCH(QString, token);
        ServerHarness h;
        QVERIFY(!h.signUp("Zoé", "zoe@example.com").isEmpty());
        auto client = h.openSocket(token);
        // The refusal is seen by the client as a close with a policy code, not as an HTTP error,
        // and not even a greeting is sent before it.
        QVERIFY(client->waitForDisconnect());
        QCOMPARE(client->socket.closeCode(), QWebSocketProtocol::CloseCodePolicyViolated);
        QVERIFY(client->frames.isEmpty());
    }

    void socketGreetsThenClosesAtSignOut()
    {
        ServerHarness h;
        const auto zoe = h.signUp("Zoé", "zoe@example.com");
        auto client = h.openSocket(zoe);
        const auto hello = client->waitForFrame("hello");
        QVERIFY(hello);
        QCOMPARE(*hello, (QJsonObject{{"type", "hello"}}));
        // The greeting has to be the first frame, since clients and the other tests take it as the
        // sign that the socket is ready.
        QCOMPARE(client->frames.first(), *hello);
        QCOMPARE(h.post("auth/signout", {}, zoe).status, 200);
        // Ending the session also ends the socket opened with its token, so a signed-out app stops
        // receiving frames.
        QVERIFY(client->waitForDisconnect());
    }

    void presenceReachesFriends()
    {
        ServerHarness h;
        const auto zoe = h.signUp("Zoé", "zoe@example.com");
        const auto bob = h.signUp("Bob", "bob@example.com");
        const auto zoeId = idOf(h.get("me", zoe)).toLongLong();
        const auto bobId = idOf(h.get("me", bob)).toLongLong();
        h.server().social().friendsOf = [=](qint64 user) { return user == zoeId ? QList<qint64>{bobId} : QList<qint64>{}; };
        auto bobSocket = h.openSocket(bob);
        QVERIFY(bobSocket->waitForFrame("hello"));

        auto zoeSocket = h.openSocket(zoe);
        const auto online = bobSocket->waitForFrame("presence");
        QVERIFY(online);
        QCOMPARE(online->value("userId").toString(), QString::number(zoeId));
        QCOMPARE(online->value("status").toObject(), (QJsonObject{{"kind", "online"}}));

        // A second socket of the same user is not news.
        auto zoeSecond = h.openSocket(zoe);
        QVERIFY(zoeSecond->waitForFrame("hello"));
        zoeSecond->socket.close();
        QVERIFY(zoeSecond->waitForDisconnect());
        // The absence of a frame cannot be waited for, so the test leaves 50 ms for a wrong one to
        // arrive and then counts. The single presence frame is the one from Zoé's first socket.
        QTest::qWait(50);
        QCOMPARE(std::count_if(bobSocket->frames.cbegin(), bobSocket->frames.cend(),
                               [](const QJsonObject &f) { return f.value("type") == "presence"; }), 1);

        // Removes the "online" frame, so that the next presence frame found is the one for going
        // offline.
        bobSocket->frames.clear();
        // lastSeen is taken from the server's clock, so the clock is set before the last socket
        // closes to make the expected text exact.
        h.clock().setCurrentDateTime(QDateTime(QDate(2026, 3, 12), QTime(18, 30), Qt::UTC));
        zoeSocket->socket.close(QWebSocketProtocol::CloseCodeGoingAway);
        const auto offline = bobSocket->waitForFrame("presence");
        QVERIFY(offline);
        QCOMPARE(offline->value("status").toObject(),
                 (QJsonObject{{"kind", "offline"}, {"lastSeen", "2026-03-12T18:30:00.000Z"}}));
    }

    void framesReachTheirHandler()
    {
        ServerHarness h;
        const auto zoe = h.signUp("Zoé", "zoe@example.com");
        const auto zoeId = idOf(h.get("me", zoe)).toLongLong();
        QList<QPair<qint64, QJsonObject>> seen;
        h.server().realtime().onFrame("typing", [&](const Caller &caller, const QJsonObject &frame) {
            seen.append({caller.userId, frame});
        });
        auto client = h.openSocket(zoe);
        QVERIFY(client->waitForFrame("hello"));
        // Four messages: a text frame, an array, an object of a type without a handler, and a
        // binary frame. The middle two are dropped and the binary one is read like text.
        client->socket.sendTextMessage(R"({"type":"typing","to":"7"})");
        client->socket.sendTextMessage(R"(["typing"])");
        client->socket.sendTextMessage(R"({"type":"other"})");
        client->socket.sendBinaryMessage(R"({"type":"typing","to":"8"})");
        // Messages on one socket arrive in order, so once the last one has been handled the two
        // before it have been dealt with. A count of 2 therefore means they were ignored, not
        // late.
        QTRY_COMPARE(seen.size(), 2);
        QCOMPARE(seen.at(0).first, zoeId);
        QCOMPARE(seen.at(0).second.value("to").toString(), QStringLiteral("7"));
        QCOMPARE(seen.at(1).second.value("to").toString(), QStringLiteral("8"));
    }

    // The database fails under the running server (its sessions table is set
    // aside): a connecting socket is closed as an internal error, HTTP answers
    // 500, and both serve again once the table is back.
    void socketConnectSurvivesADatabaseError()
    {
        ServerHarness h;
        const auto zoe = h.signUp("Zoé", "zoe@example.com");
        auto &db = h.server().context().db;
        // Connecting looks the token up in this table, so renaming it makes that query fail while
        // the server and its database stay open.
        db.run("ALTER TABLE sessions RENAME TO sessions_aside");
        auto refused = h.openSocket(zoe);
        QVERIFY(refused->waitForDisconnect());
        // The code for an internal error differs from the policy code of an unknown token, so a
        // client with a good token can tell that its session was not rejected.
        QCOMPARE(refused->socket.closeCode(), QWebSocketProtocol::CloseCodeBadOperation);
        QVERIFY(refused->frames.isEmpty());
        QCOMPARE(h.get("me", zoe).status, 500);

        db.run("ALTER TABLE sessions_aside RENAME TO sessions");
        QCOMPARE(h.get("me", zoe).status, 200);
        QVERIFY(h.openSocket(zoe)->waitForFrame("hello"));
    }

    void frameHandlerDatabaseErrorClosesThatSocket()
    {
        ServerHarness h;
        const auto zoe = h.signUp("Zoé", "zoe@example.com");
        auto &db = h.server().context().db;
        int handled = 0;
        h.server().realtime().onFrame("typing", [&](const Caller &, const QJsonObject &) {
            // Counted before the query, so the total shows that the handler ran even when the
            // query then fails.
            ++handled;
            db.run("SELECT COUNT(*) FROM sessions");
        });
        auto client = h.openSocket(zoe);
        // Another socket of the same account. The failure must close only the connection whose
        // frame caused it.
        auto bystander = h.openSocket(zoe);
        QVERIFY(client->waitForFrame("hello"));
        QVERIFY(bystander->waitForFrame("hello"));

        db.run("ALTER TABLE sessions RENAME TO sessions_aside");
        client->socket.sendTextMessage(R"({"type":"typing","to":"7"})");
        QVERIFY(client->waitForDisconnect());
        QCOMPARE(client->socket.closeCode(), QWebSocketProtocol::CloseCodeBadOperation);
        QCOMPARE(handled, 1);

        db.run("ALTER TABLE sessions_aside RENAME TO sessions");
        // With the table back, the same handler works for the socket that stayed open, which
        // brings the count to 2.
        bystander->socket.sendTextMessage(R"({"type":"typing","to":"7"})");
        QTRY_COMPARE(handled, 2);
        QCOMPARE(bystander->socket.state(), QAbstractSocket::ConnectedState);
        QCOMPARE(h.get("me", zoe).status, 200);
    }

    // A handler that cannot read its frame drops it, as the hub drops frames
    // that are not JSON objects with a type.
    void frameTheHandlerCannotReadIsDropped()
    {
        ServerHarness h;
        const auto zoe = h.signUp("Zoé", "zoe@example.com");
        QStringList recipients;
        h.server().realtime().onFrame("typing", [&](const Caller &, const QJsonObject &frame) {
            // Reading "to" as a string fails when the key is missing or holds a number, so nothing
            // is appended for the first two frames.
            recipients << JsonReader(frame).string("to");
        });
        auto client = h.openSocket(zoe);
        QVERIFY(client->waitForFrame("hello"));
        client->socket.sendTextMessage(R"({"type":"typing"})");
        client->socket.sendTextMessage(R"({"type":"typing","to":7})");
        client->socket.sendTextMessage(R"({"type":"typing","to":"8"})");
        // The readable frame is sent last, so its arrival shows that the two before it were
        // processed and dropped. The socket stays open, unlike after a database error in a
        // handler.
        QTRY_COMPARE(recipients, QStringList{"8"});
        QCOMPARE(client->socket.state(), QAbstractSocket::ConnectedState);
    }

    // Presence is looked up in the social graph, which may fail like any
    // query: the socket is served without the note to friends.
    void presenceLookupFailureKeepsTheSocket()
    {
        ServerHarness h;
        const auto zoe = h.signUp("Zoé", "zoe@example.com");
        // The return type has to be written out: a body that only throws would be deduced as
        // returning void, which does not fit the hook.
        h.server().social().friendsOf = [](qint64) -> QList<qint64> { throw DatabaseError("no such table: friends"); };
        auto client = h.openSocket(zoe);
        QVERIFY(client->waitForFrame("hello"));
        // Closing the only socket takes the player offline, which is the other moment when friends
        // are looked up. The requests that follow show that the server got through that failure as
        // well.
        client->socket.close();
        QVERIFY(client->waitForDisconnect());
        QCOMPARE(h.get("me", zoe).status, 200);
        QVERIFY(h.openSocket(zoe)->waitForFrame("hello"));
    }
};

// The object has no parent, so the caller is responsible for deleting it.
QObject *makeServerTests()
{
    return new ServerTests;
}

#include "tst_server.moc"

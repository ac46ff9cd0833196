/*
 * Tests the account record: decoding, encoding, equality and hashing, the profile fields, and the
 * properties read through the meta object. The accounts compared are built by full, which sets all
 * the fields, and withPseudo, which sets just one. Where a slot has a twin ending in _data, QtTest
 * calls the twin first to fill a table and then runs the slot once per row. The factory at the end
 * gives the test object to a runner that owns it.
 */
#include "wire/Account.h"
#include "core/JsonReader.h"

#include <QJsonDocument>
#include <QMetaProperty>
#include <QTest>

using namespace velmorra;

namespace {

// Sets all thirteen fields to something other than an empty string, false or the email provider,
// so that a key lost on the way to JSON and back shows as a difference. A field added to Account
// needs a value here as well.
Account full()
{
    Account a;
    a.id = QStringLiteral("u-42");
    a.pseudo = QStringLiteral("Zoé");
    a.email = QStringLiteral("zoe@exemple.fr");
    a.provider = AuthProvider::google;
    a.isTest = true;
    a.birthDate = QStringLiteral("2001-09-30");
    a.firstName = QStringLiteral("Zoé");
    a.lastName = QStringLiteral("Martin");
    a.phone = QStringLiteral("0600000000");
    a.address = QStringLiteral("3 rue des Lilas");
    a.postalCode = QStringLiteral("69001");
    a.city = QStringLiteral("Lyon");
    a.country = QStringLiteral("France");
    return a;
}

Account withPseudo(const QString &pseudo)
{
    Account a;
    a.pseudo = pseudo;
    return a;
}

} // namespace

class AccountTests : public QObject {
    Q_OBJECT
private slots:
    // In the rows that must fail, the expected account is a mere filler: decode leaves before
    // comparing it.
    void decode_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<bool>("decodes");
        QTest::addColumn<Account>("expected");

        QTest::newRow("only pseudo") << QByteArray(R"({"pseudo":"lea"})") << true << withPseudo("lea");
        // The JSON comes from toJson, so this row rests on the encoder too, whose keys
        // encodeWritesAllThirteenKeys checks by name.
        QTest::newRow("every key") << QJsonDocument(full().toJson()).toJson() << true << full();
        // A null counts as a missing key for all but the pseudo: provider falls back to email and
        // isTest to false, as in withPseudo.
        QTest::newRow("others null")
            << QByteArray(R"({"pseudo":"lea","id":null,"email":null,"provider":null,"isTest":null,"birthDate":null,
                "firstName":null,"lastName":null,"phone":null,"address":null,"postalCode":null,"city":null,"country":null})")
            << true << withPseudo("lea");
        QTest::newRow("unknown keys ignored") << QByteArray(R"({"pseudo":"lea","level":3})") << true << withPseudo("lea");
        {
            auto apple = withPseudo("lea");
            apple.provider = AuthProvider::apple;
            QTest::newRow("apple") << QByteArray(R"({"pseudo":"lea","provider":"apple"})") << true << apple;
        }
        QTest::newRow("no pseudo") << QByteArray(R"({"id":"u1"})") << false << Account();
        QTest::newRow("null pseudo") << QByteArray(R"({"pseudo":null})") << false << Account();
        QTest::newRow("pseudo a number") << QByteArray(R"({"pseudo":7})") << false << Account();
        QTest::newRow("unknown provider") << QByteArray(R"({"pseudo":"lea","provider":"facebook"})") << false << Account();
        // Provider names match by exact case: "apple" decodes in the row above, "Apple" does not.
        QTest::newRow("provider case") << QByteArray(R"({"pseudo":"lea","provider":"Apple"})") << false << Account();
        QTest::newRow("provider a number") << QByteArray(R"({"pseudo":"lea","provider":1})") << false << Account();
        // Values are not converted between types, so neither the string "true" nor the number 1
        // passes for a boolean.
        QTest::newRow("isTest a string") << QByteArray(R"({"pseudo":"lea","isTest":"true"})") << false << Account();
        QTest::newRow("isTest a number") << QByteArray(R"({"pseudo":"lea","isTest":1})") << false << Account();
        QTest::newRow("email a number") << QByteArray(R"({"pseudo":"lea","email":3})") << false << Account();
        QTest::newRow("city a boolean") << QByteArray(R"({"pseudo":"lea","city":false})") << false << Account();
        QTest::newRow("phone an object") << QByteArray(R"({"pseudo":"lea","phone":{}})") << false << Account();
        QTest::newRow("not an object") << QByteArray(R"(["lea"])") << false << Account();
    }
    void decode()
    {
        QFETCH(QByteArray, json);
        QFETCH(bool, decodes);
        QFETCH(Account, expected);
        // Checked apart from the decoding, so that a typo in a row's JSON is not taken for a
        // refusal by Account::fromJson.
        const auto value = parseJson(json);
        QVERIFY(value);
        try {
            const auto account = Account::fromJson(*value);
            // A wrongly accepted record stops here, before the comparison with the filler account.
            // The catch below takes only DecodeError, so an exception of another type does not
            // count as a refusal.
            QVERIFY2(decodes, "decoded a record that must fail");
            QCOMPARE(account, expected);
        } catch (const DecodeError &) {
            QVERIFY2(!decodes, "failed to decode a valid record");
        }
    }

    void encodeWritesAllThirteenKeys()
    {
        const auto json = withPseudo("lea").toJson();
        const QStringList keys{"id", "pseudo", "email", "provider", "isTest", "birthDate", "firstName",
                               "lastName", "phone", "address", "postalCode", "city", "country"};
        // Equal sizes together with the loop rule out an extra key as well as a missing one.
        QCOMPARE(json.size(), keys.size());
        for (const auto &key : keys)
            QVERIFY2(json.contains(key), qPrintable(key));
        QCOMPARE(json.value("provider"), QJsonValue("email"));
        QCOMPARE(json.value("isTest"), QJsonValue(false));
        QCOMPARE(json.value("country"), QJsonValue(""));
    }

    void roundTrip()
    {
        // The second account has empty fields, which travel as "". QString compares a null and an
        // empty string as equal, so the test does not tell these apart.
        for (const auto &account : {full(), withPseudo("lea")})
            QCOMPARE(Account::fromJson(account.toJson()), account);
    }

    void equalityIsMemberwise()
    {
        auto other = full();
        QCOMPARE(other, full());
        // Equal accounts must hash alike. Nothing is asserted about the hashes of different
        // accounts, as those may collide.
        QCOMPARE(qHash(other), qHash(full()));
        other.provider = AuthProvider::apple;
        QVERIFY(other != full());
        other = full();
        other.country = QStringLiteral("Belgique");
        QVERIFY(other != full());
    }

    void profileFieldsInOrder()
    {
        // Pseudo and email are not among the profile fields. The list is positional, so a change
        // of order shows here.
        QCOMPARE(full().profileFields(), QStringList({"Zoé", "Martin", "0600000000", "3 rue des Lilas", "69001",
                                                     "Lyon", "France"}));
    }

    // Sets two of the seven profile fields per row; the other five stay empty and add nothing to
    // the count.
    void filledProfileFields_data()
    {
        QTest::addColumn<QString>("firstName");
        QTest::addColumn<QString>("city");
        QTest::addColumn<int>("filled");
        QTest::newRow("none") << QString() << QString() << 0;
        QTest::newRow("a space and a town") << QStringLiteral(" ") << QStringLiteral("Lyon") << 1;
        // U+00A0 is a no-break space and U+2003 an em space: horizontal blanks of any of these
        // kinds leave a field unfilled.
        QTest::newRow("tabs and no-break spaces") << QStringLiteral("\t\u00a0 ") << QStringLiteral("\u2003") << 0;
        QTest::newRow("padded name") << QStringLiteral("  Zoé\t") << QString() << 1;
        // Line breaks are not among the ignored blanks, so "\n" counts as one filled field and
        // "Lyon" as the second.
        QTest::newRow("a line break counts") << QStringLiteral("\n") << QStringLiteral("Lyon") << 2;
    }
    void filledProfileFields()
    {
        QFETCH(QString, firstName);
        QFETCH(QString, city);
        QFETCH(int, filled);
        auto a = withPseudo("lea");
        a.firstName = firstName;
        a.city = city;
        QCOMPARE(a.filledProfileFields(), filled);
        QCOMPARE(full().filledProfileFields(), 7);
    }

    void qmlReadsTheProperties()
    {
        const auto account = full();
        const auto &meta = Account::staticMetaObject;
        // Account is a value and no QObject, hence readOnGadget. An unknown name gives index -1
        // and an invalid QVariant, which reads as an empty string, false or 0, so the comparisons
        // below fail.
        const auto read = [&](const char *name) { return meta.property(meta.indexOfProperty(name)).readOnGadget(&account); };
        QCOMPARE(read("pseudo").toString(), QStringLiteral("Zoé"));
        QCOMPARE(read("provider").toString(), QStringLiteral("google"));
        QCOMPARE(read("isTest").toBool(), true);
        QCOMPARE(read("filledProfileFields").toInt(), 7);
    }
};

QObject *makeAccountTests()
{
    return new AccountTests;
}

#include "tst_account.moc"

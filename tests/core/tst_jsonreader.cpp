/*
 * Checks the decoding of JSON from raw bytes to typed values. parseJson turns bytes into an
 * optional value, empty when the text is malformed; JsonReader then takes typed members out of an
 * object and throws DecodeError when one does not fit; parseIsoDate and formatIsoDate convert
 * dates from and to text. The getter table goes through the first two steps in a row, so its rows
 * can be written as JSON text. Getters of different result types share that table because get()
 * turns each outcome into a QVariant.
 */
#include "core/JsonReader.h"

#include <QTest>

using namespace velmorra;

namespace {

// Runs one getter by name; "absent" stands for an empty optional and "throws"
// for a DecodeError.
QVariant get(const JsonReader &r, const QString &getter, const QString &key)
{
    // A filled optional is unwrapped, so a row can name the plain value it expects.
    const auto opt = [](const auto &value) { return value ? QVariant::fromValue(*value) : QVariant("absent"); };
    try {
        if (getter == "string") return r.string(key);
        if (getter == "optString") return opt(r.optString(key));
        if (getter == "boolean") return r.boolean(key);
        if (getter == "optBoolean") return opt(r.optBoolean(key));
        if (getter == "integer") return r.integer(key);
        if (getter == "optInteger") return opt(r.optInteger(key));
        if (getter == "number") return r.number(key);
        if (getter == "date") return r.date(key);
        if (getter == "optDate") return opt(r.optDate(key));
        // The row's object holds one member "k", and reading it gives a plain value that can be
        // compared in place of the object itself.
        if (getter == "object") return r.object(key).value("k").toVariant();
        if (getter == "optObject") return opt(r.optObject(key));
        // Only the number of elements is compared. QVariant compares integers of different widths
        // by value, so a row may expect a plain int.
        if (getter == "array") return r.array(key).size();
        if (getter == "stringList") return r.stringList(key);
        // list() runs the given converter on the elements, so a DecodeError thrown for a single
        // element ends up in the catch below.
        if (getter == "integerList")
            return QVariant::fromValue(r.list(key, [&](const QJsonValue &v) { return JsonReader::toInteger(v, key); }));
    } catch (const DecodeError &) {
        return QStringLiteral("throws");
    }
    // A misspelt getter name in a row aborts the run here, so it cannot pass for a decoding
    // result.
    qFatal("unknown getter");
}

QDateTime utc(int y, int mo, int d, int h, int mi, int s, int ms = 0)
{
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s, ms), Qt::UTC);
}

} // namespace

class JsonReaderTests : public QObject {
    Q_OBJECT
private slots:
    void getters_data()
    {
        QTest::addColumn<QByteArray>("object");
        QTest::addColumn<QString>("getter");
        QTest::addColumn<QVariant>("expected");
        const auto row = [](const char *name, const char *json, const char *getter, const QVariant &expected) {
            QTest::newRow(name) << QByteArray(json) << QString::fromLatin1(getter) << expected;
        };
        // These two texts mark outcomes, so no row may use "throws" or "absent" as a real string
        // value: the two could not be told apart.
        const QVariant throws("throws"), absent("absent");
        row("string", R"({"v":"x"})", "string", "x");
        row("string missing", R"({})", "string", throws);
        // For a required getter null is refused like a missing member. The optional getters read
        // both as absent, but still throw on a value of the wrong type.
        row("string null", R"({"v":null})", "string", throws);
        row("string given a number", R"({"v":1})", "string", throws);
        row("optString missing", R"({})", "optString", absent);
        row("optString null", R"({"v":null})", "optString", absent);
        row("optString given a bool", R"({"v":true})", "optString", throws);
        row("optString empty", R"({"v":""})", "optString", "");
        row("boolean false", R"({"v":false})", "boolean", false);
        row("boolean given a string", R"({"v":"true"})", "boolean", throws);
        row("boolean given 1", R"({"v":1})", "boolean", throws);
        row("optBoolean null", R"({"v":null})", "optBoolean", absent);
        row("optBoolean given 0", R"({"v":0})", "optBoolean", throws);
        row("integer", R"({"v":-42})", "integer", qint64(-42));
        // What counts is the value and not its spelling: 3.0 is a whole number and passes, 3.5
        // does not.
        row("integer written 3.0", R"({"v":3.0})", "integer", qint64(3));
        row("integer given 3.5", R"({"v":3.5})", "integer", throws);
        row("integer given a string", R"({"v":"3"})", "integer", throws);
        row("integer beyond 2^53", R"({"v":1e300})", "integer", throws);
        row("integer 2^53 - 1", R"({"v":9007199254740991})", "integer", qint64(9007199254740991));
        row("integer -(2^53 - 1)", R"({"v":-9007199254740991})", "integer", qint64(-9007199254740991));
        // 2^53 is the first value refused, because a double cannot tell it from its neighbour:
        // 9007199254740993 rounds to 9007199254740992. Up to 2^53 - 1 each integer has a double of
        // its own.
        row("integer 2^53", R"({"v":9007199254740992})", "integer", throws);
        row("integer 2^53 + 1", R"({"v":9007199254740993})", "integer", throws);
        row("integer -(2^53 + 1)", R"({"v":-9007199254740993})", "integer", throws);
        row("optInteger missing", R"({})", "optInteger", absent);
        row("optInteger given 0.1", R"({"v":0.1})", "optInteger", throws);
        row("number", R"({"v":2.5})", "number", 2.5);
        row("number given a string", R"({"v":"2.5"})", "number", throws);
        row("date", R"({"v":"2026-03-12T10:20:30Z"})", "date", utc(2026, 3, 12, 10, 20, 30));
        // A date without a zone names no definite instant, so it is refused and not taken as local
        // time or UTC.
        row("date without zone", R"({"v":"2026-03-12T10:20:30"})", "date", throws);
        row("date given a number", R"({"v":1773310830})", "date", throws);
        row("optDate null", R"({"v":null})", "optDate", absent);
        row("optDate bad", R"({"v":"hier"})", "optDate", throws);
        row("object", R"({"v":{"k":"in"}})", "object", "in");
        row("object given an array", R"({"v":[]})", "object", throws);
        row("optObject given a string", R"({"v":"{}"})", "optObject", throws);
        row("array", R"({"v":[1,"a",null]})", "array", 3);
        row("array given an object", R"({"v":{}})", "array", throws);
        row("string list", R"({"v":["a","b"]})", "stringList", QStringList{"a", "b"});
        // One bad element refuses the whole list. The result is never a shorter list with the
        // element left out.
        row("string list, one bad element", R"({"v":["a",2,"c"]})", "stringList", throws);
        row("string list, one null element", R"({"v":["a",null]})", "stringList", throws);
        row("list", R"({"v":[1,2]})", "integerList", QVariant::fromValue(QList<qint64>{1, 2}));
        row("list, one bad element", R"({"v":[1,2.5,3]})", "integerList", throws);
        row("list missing", R"({})", "integerList", throws);
    }
    void getters()
    {
        QFETCH(QByteArray, object);
        QFETCH(QString, getter);
        QFETCH(QVariant, expected);
        // Text that does not parse becomes a null value, for which the JsonReader constructor
        // throws. That happens outside get(), so broken JSON in a row fails the test even where
        // the row expects "throws".
        const JsonReader reader(parseJson(object).value_or(QJsonValue()));
        QCOMPARE(get(reader, getter, "v"), expected);
    }

    void readerNeedsAnObject()
    {
        // The string "{}" is among the refused values: text that looks like an object is not
        // parsed a second time. The braces in JsonReader{value} matter, since JsonReader(value) as
        // a statement would declare a variable named value.
        for (const auto &value : {QJsonValue(), QJsonValue(3), QJsonValue(QJsonArray{}), QJsonValue("{}")})
            QVERIFY_THROWS_EXCEPTION(DecodeError, JsonReader{value});
        QVERIFY(JsonReader(QJsonValue(QJsonObject{{"a", 1}})).has("a"));
        // has() is false for a member that is present but null, in line with the optional getters.
        QVERIFY(!JsonReader(QJsonObject{{"a", QJsonValue::Null}}).has("a"));
    }

    void parseAnyJsonValue_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("parses");
        QTest::addColumn<QJsonValue>("value");
        QTest::newRow("null") << QByteArray("null") << true << QJsonValue(QJsonValue::Null);
        QTest::newRow("true") << QByteArray("true") << true << QJsonValue(true);
        QTest::newRow("5") << QByteArray("5") << true << QJsonValue(5);
        QTest::newRow("string") << QByteArray(R"("s")") << true << QJsonValue("s");
        QTest::newRow("object") << QByteArray("{}") << true << QJsonValue(QJsonObject{});
        QTest::newRow("array") << QByteArray("[]") << true << QJsonValue(QJsonArray{});
        QTest::newRow("padded") << QByteArray(" \n{\"ok\":true}\n") << true << QJsonValue(QJsonObject{{"ok", true}});
        QTest::newRow("empty body") << QByteArray() << false << QJsonValue();
        QTest::newRow("blank body") << QByteArray(" \r\n") << false << QJsonValue();
        QTest::newRow("garbage") << QByteArray("<html>") << false << QJsonValue();
        // Set between brackets, this body would become the valid array [1,2]. As a document of its
        // own it holds two values and is refused.
        QTest::newRow("two values") << QByteArray("1,2") << false << QJsonValue();
        QTest::newRow("breaks out of the wrapper") << QByteArray("1],[2") << false << QJsonValue();
        QTest::newRow("truncated") << QByteArray(R"({"a":)") << false << QJsonValue();
        QTest::newRow("duplicate key, the last wins") << QByteArray(R"({"a":1,"a":2})") << true
                                                      << QJsonValue(QJsonObject{{"a", 2}});
        // The parser keeps this integer exactly, as a qint64. The limit of 2^53 - 1 belongs to
        // JsonReader, which refuses the same number in the getter table.
        QTest::newRow("integer beyond 2^53, exact") << QByteArray("9007199254740993") << true
                                                    << QJsonValue(qint64(9007199254740993));
        // 2^64 - 1 does not fit a qint64, so it comes back as a double, rounded to 2^64.
        QTest::newRow("integer beyond qint64") << QByteArray("18446744073709551615") << true
                                               << QJsonValue(18446744073709551615.0);
        // Plain digits above 2^64 - 1 are refused, while 1e300, written with an exponent, parses:
        // the getter table needs that to reach integer().
        QTest::newRow("integer beyond 64 bits") << QByteArray("100000000000000000000") << false << QJsonValue();
        QTest::newRow("exponent") << QByteArray("-1.5E+3") << true << QJsonValue(-1500.0);
    }
    void parseAnyJsonValue()
    {
        QFETCH(QByteArray, body);
        QFETCH(bool, parses);
        QFETCH(QJsonValue, value);
        const auto parsed = parseJson(body);
        QCOMPARE(parsed.has_value(), parses);
        // The value column means something only for rows that parse; the others leave it at the
        // default.
        if (parses)
            QCOMPARE(*parsed, value);
    }

    void malformedDocumentsAreRefused_data()
    {
        QTest::addColumn<QByteArray>("body");
        const auto row = [](const char *name, const QByteArray &body) { QTest::newRow(name) << body; };
        // In the ordinary literals C++ turns the escape into the real byte, so the parser meets a
        // raw control character. The raw literals further down pass the backslash on, so there the
        // parser meets the escape itself.
        row("control character in a string", "{\"pseudo\":\"a\x01z\"}");
        row("tab in a string", "{\"pseudo\":\"a\tz\"}");
        row("newline in a string", "{\"pseudo\":\"a\nz\"}");
        row("tab in a key", "{\"a\tz\":1}");
        row("escape \\i", R"({"pseudo":"al\ice"})");
        row("escape \\x", R"({"pseudo":"\x41"})");
        row("escape \\a", R"({"pseudo":"\a"})");
        row("escape \\U", R"({"pseudo":"\U0041"})");
        row("escape of an apostrophe", "{\"pseudo\":\"l\\'a\"}");
        row("short \\u", R"({"pseudo":"\u41"})");
        row("\\u with a non-hex digit", R"({"pseudo":"\u00G1"})");
        // This is stricter than the settings file, where a lone surrogate has to survive a reload.
        // Defaults could therefore not load its file through parseJson and keep that promise.
        row("lone high surrogate", R"({"pseudo":"\ud800"})");
        row("lone low surrogate", R"({"pseudo":"\udc00"})");
        row("surrogates reversed", R"({"pseudo":"\udc00\ud800"})");
        row("high surrogate then a letter", R"({"pseudo":"\ud83dA"})");
        row("lone surrogate in a key", R"({"\ud800":1})");
        // A decimal point needs a digit on both sides, so 2. and .2e-3 are both refused.
        row("2.", R"({"v":2.})");
        row(".2e-3", R"({"v":.2e-3})");
        row("-2.", R"({"v":-2.})");
        row("2.e3", R"({"v":2.e3})");
        row("leading zero", R"({"v":01})");
        row("plus sign", R"({"v":+1})");
        row("bare exponent", R"({"v":1e})");
        row("top-level 2.", "2.");
        row("invalid UTF-8 byte", "\"\xff\"");
        // C0 AF is a two-byte form of "/", which has a one-byte form, and UTF-8 allows only the
        // shortest.
        row("overlong UTF-8", "\"\xc0\xaf\"");
        // ED A0 80 would decode to U+D800, a surrogate, which UTF-8 may not carry.
        row("UTF-8 encoded surrogate", "\"\xed\xa0\x80\"");
        row("truncated UTF-8", "\"\xe2\x82\"");
    }
    void malformedDocumentsAreRefused()
    {
        QFETCH(QByteArray, body);
        QVERIFY(!parseJson(body).has_value());
    }

    // Every character of a valid document comes back, U+FEFF and NUL included.
    void stringsKeepEveryCharacter_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QJsonValue>("expected");
        const QString bom(QChar(0xFEFF));
        const auto row = [](const char *name, const QByteArray &body, const QJsonValue &expected) {
            QTest::newRow(name) << body << expected;
        };
        // Decoders often drop a leading U+FEFF as a byte order mark, so a string decoded on its
        // own could lose it. The rows put it at the start of a string, of a key and of an array
        // element.
        row("raw U+FEFF opens a string", "{\"pseudo\":\"\xef\xbb\xbfzed\"}", QJsonObject{{"pseudo", bom + "zed"}});
        row("escaped U+FEFF opens a string", R"({"pseudo":"\ufeffzed"})", QJsonObject{{"pseudo", bom + "zed"}});
        row("raw U+FEFF opens a key", "{\"\xef\xbb\xbfk\":\"v\"}", QJsonObject{{bom + "k", "v"}});
        row("raw U+FEFF alone", "\"\xef\xbb\xbf\"", bom);
        row("raw U+FEFF in an array", "[\"\xef\xbb\xbf\",\"a\xef\xbb\xbf\"]", QJsonArray{bom, "a" + bom});
        row("every short escape", "\"\\\"\\\\\\/\\b\\f\\n\\r\\t\"", "\"\\/\b\f\n\r\t");
        row("\\u escapes, either case", R"("\u00e9\u00C9")", QString::fromUtf8("éÉ"));
        row("escaped surrogate pair", R"("\ud83d\ude00")", QString::fromUtf8("\U0001F600"));
        row("raw emoji with modifier", "\"\xf0\x9f\x91\x8d\xf0\x9f\x8f\xbd\"", QString::fromUtf8("\U0001F44D\U0001F3FD"));
        // The NUL is appended as a QChar because a C string literal would end there.
        row("NUL as \\u0000", R"({"a\u0000b":"c\u0000"})", QJsonObject{{QString("a") + QChar(0) + "b", QString("c") + QChar(0)}});
        // The letter e followed by U+0301 stays two characters: parsing does not compose them into
        // a single é.
        row("decomposed accent kept", "\"Zoe\xcc\x81\"", QString::fromUtf8("Zoe\u0301"));
        // JSON requires escapes only below U+0020, so a raw U+007F is accepted, unlike the control
        // characters refused above.
        row("raw DEL", "\"a\x7f\"", QString::fromUtf8("a\x7f"));
    }
    void stringsKeepEveryCharacter()
    {
        QFETCH(QByteArray, body);
        QFETCH(QJsonValue, expected);
        const auto parsed = parseJson(body);
        QVERIFY(parsed.has_value());
        QCOMPARE(*parsed, expected);
    }

    void isoDates_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QDateTime>("expected"); // invalid: refused
        QTest::newRow("Z") << "2026-03-12T10:20:30Z" << utc(2026, 3, 12, 10, 20, 30);
        QTest::newRow("milliseconds") << "2026-03-12T10:20:30.123Z" << utc(2026, 3, 12, 10, 20, 30, 123);
        // Digits beyond the third are cut off: .123456 gives 123 ms.
        QTest::newRow("microseconds") << "2026-03-12T10:20:30.123456Z" << utc(2026, 3, 12, 10, 20, 30, 123);
        // The digits are read as a fraction and not as a count, so .5 is 500 ms and not 5.
        QTest::newRow("tenths") << "2026-03-12T10:20:30.5Z" << utc(2026, 3, 12, 10, 20, 30, 500);
        QTest::newRow("positive offset") << "2026-03-12T10:20:30+02:00" << utc(2026, 3, 12, 8, 20, 30);
        // A negative offset is added to reach UTC: 10:20:30.250 plus 5 h 30 min is 15:50:30.250.
        QTest::newRow("negative offset and fraction") << "2026-03-12T10:20:30.250-05:30"
                                                      << utc(2026, 3, 12, 15, 50, 30, 250);
        QTest::newRow("offset crosses midnight") << "2026-03-12T00:30:00+01:00" << utc(2026, 3, 11, 23, 30, 0);
        QTest::newRow("no zone") << "2026-03-12T10:20:30" << QDateTime();
        QTest::newRow("no zone, fraction") << "2026-03-12T10:20:30.123" << QDateTime();
        QTest::newRow("bare date") << "2026-03-12" << QDateTime();
        QTest::newRow("number") << "1773310830" << QDateTime();
        QTest::newRow("no seconds") << "2026-03-12T10:20Z" << QDateTime();
        // The text has the right form, but the day must exist as well; it is not carried over into
        // March.
        QTest::newRow("impossible day") << "2026-02-30T10:20:30Z" << QDateTime();
        QTest::newRow("empty") << "" << QDateTime();
    }
    void isoDates()
    {
        QFETCH(QString, text);
        QFETCH(QDateTime, expected);
        const auto parsed = parseIsoDate(text);
        QCOMPARE(parsed.has_value(), expected.isValid());
        if (parsed) {
            QCOMPARE(*parsed, expected);
            // Comparing two QDateTime values compares instants, so the check above would also pass
            // for a result in another zone. This one requires UTC.
            QCOMPARE(parsed->timeSpec(), Qt::UTC);
        }
    }

    void formattedDatesReadBack()
    {
        const auto date = utc(2026, 3, 12, 10, 20, 30, 45);
        QCOMPARE(formatIsoDate(date), QStringLiteral("2026-03-12T10:20:30.045Z"));
        // The same instant at an offset of one hour reads 11:20:30 there, yet it must be written
        // in UTC with the same text. The 45 ms are padded to three digits, .045, since .45 would
        // read back as 450 ms.
        QCOMPARE(formatIsoDate(date.toOffsetFromUtc(3600)), QStringLiteral("2026-03-12T10:20:30.045Z"));
        QCOMPARE(parseIsoDate(formatIsoDate(date)), std::optional(date));
    }
};

// The object has no parent, so whoever calls this has to delete it.
QObject *makeJsonReaderTests()
{
    return new JsonReaderTests;
}

#include "tst_jsonreader.moc"

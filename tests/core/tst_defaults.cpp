/*
 * Checks a settings store that keeps its values as one JSON object on disk, mostly by writing
 * through one Defaults and reading through another built on the same path, so that the compared
 * values have gone through the file. Other checks look at the file itself: its mode bits, its
 * bytes and what lies beside it in the directory. Each test that touches the disk makes its own
 * QTemporaryDir, so tests share no state and can run in any order. A Defaults built without a path
 * keeps its values in memory.
 */
#include "WritesRefused.h"
#include "core/Defaults.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

using namespace velmorra;

namespace {

// Masking with 07777 drops the file type bits, so a regular file's 0100600 compares as 0600. A
// failed stat gives 0, which cannot pass for the expected mode.
mode_t modeOf(const QString &path)
{
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return 0;
    return st.st_mode & 07777;
}

// A file that cannot be opened gives an empty array, the same result as an empty file.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// By default a failing QVERIFY returns only from this helper: the test is marked failed, but its
// caller runs on. The bytes are flushed when the local QFile is destroyed, so the caller can read
// the file at once.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

} // namespace

// QtTest runs each private slot as a test, except that a slot ending in _data fills the rows for
// the slot of the same name without the suffix.
class DefaultsTests : public QObject {
    Q_OBJECT
private slots:
    void typesSurviveAReload()
    {
        QTemporaryDir dir;
        // The folder "sub" does not exist in a fresh temporary directory, so the reload also
        // depends on the store creating it.
        const auto path = dir.filePath("sub/defaults.json");
        {
            // This scope destroys the writer before the second object reads, so the values can
            // come only from the file.
            Defaults defaults(path);
            defaults.setValue("settings.haptics", false);
            defaults.setValue("settings.sounds", true);
            defaults.setStringList("games.gifs.recent", {"only"});
            defaults.setStringList("games.favorites.u1", {});
            defaults.setValue("server.baseURL", QStringLiteral("http://127.0.0.1:8080/"));
            defaults.setValue("games.count", 3);
        }
        const Defaults reloaded(path);
        QCOMPARE(reloaded.boolValue("settings.haptics"), std::optional(false));
        QCOMPARE(reloaded.boolValue("settings.sounds"), std::optional(true));
        QCOMPARE(reloaded.stringList("games.gifs.recent"), std::optional(QStringList{"only"}));
        // A stored empty list must come back as a present, empty list and not as nullopt, which is
        // what a missing key gives.
        QCOMPARE(reloaded.stringList("games.favorites.u1"), std::optional(QStringList{}));
        QCOMPARE(reloaded.string("server.baseURL"), QStringLiteral("http://127.0.0.1:8080/"));
        QCOMPARE(reloaded.value("games.count"), QJsonValue(3));
        QVERIFY(!reloaded.contains("settings.privacy.online"));
        QVERIFY(reloaded.value("settings.privacy.online").isUndefined());
    }

    // Text cut inside a surrogate pair is written as a lone "\ud8xx" escape;
    // reading it back keeps it and every other setting.
    void aLoneSurrogateKeepsTheFileReadable()
    {
        QTemporaryDir dir;
        const auto path = dir.filePath("defaults.json");
        // U+D83D is a high surrogate. With no low surrogate after it, the string has no valid
        // UTF-8 form.
        const QString cut = QStringLiteral("Zo") + QChar(0xD83D);
        {
            Defaults defaults(path);
            defaults.setValue("settings.haptics", false);
            defaults.setStringList("names", {cut});
        }
        const Defaults reloaded(path);
        QCOMPARE(reloaded.stringList("names"), std::optional(QStringList{cut}));
        QCOMPARE(reloaded.boolValue("settings.haptics"), std::optional(false));
    }

    void typedReadsRefuseOtherTypes()
    {
        Defaults defaults;
        defaults.setValue("flag", QStringLiteral("false"));
        // One element that is not a string makes stringList() refuse the whole list; it does not
        // shorten it to {"a"}.
        defaults.setValue("list", QJsonArray{"a", 1});
        QCOMPARE(defaults.boolValue("flag"), std::nullopt);
        QCOMPARE(defaults.stringList("flag"), std::nullopt);
        QCOMPARE(defaults.stringList("list"), std::nullopt);
        // string() gives no optional, so a value of another type shows up as an empty string.
        QCOMPARE(defaults.string("list"), QString());
    }

    void fileIsOwnerOnly()
    {
        QTemporaryDir dir;
        const auto path = dir.filePath("defaults.json");
        writeFile(path, "{}");
        // The file starts out readable by group and others, so the 0600 checked below cannot come
        // from the umask alone.
        QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::ReadOther | QFileDevice::ReadGroup);
        Defaults defaults(path);
        defaults.setValue("auth.session.v2", QStringLiteral("details"));
        QCOMPARE(modeOf(path), mode_t(0600));
    }

    void writesLeaveOneValidFile()
    {
        QTemporaryDir dir;
        const auto path = dir.filePath("defaults.json");
        Defaults defaults(path);
        for (int i = 0; i < 20; ++i)
            defaults.setValue(QStringLiteral("key.%1").arg(i), i);
        QJsonParseError error{};
        const auto doc = QJsonDocument::fromJson(readAll(path), &error);
        QCOMPARE(error.error, QJsonParseError::NoError);
        // Every setValue goes through the same object, and all 20 keys must be in the file: a
        // later write keeps the earlier ones.
        QCOMPARE(doc.object().size(), 20);
        QCOMPARE(doc.object().value("key.19"), QJsonValue(19));
        // Hidden files are listed too, so a temporary file left behind by a write would show up
        // here.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"defaults.json"});
    }

    void aRefusedWriteKeepsTheFile()
    {
        QTemporaryDir dir;
        const auto path = dir.filePath("defaults.json");
        Defaults defaults(path);
        defaults.setValue("auth.session.v2", QStringLiteral("details"));
        const auto before = readAll(path);
        {
            // Writes fail while this object lives. It has its own scope because the last write of
            // the test must succeed.
            const WritesRefused fullDisk;
            // The expected warning has to be announced before the call that prints it, and the
            // test fails if it never comes.
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression("cannot write"));
            defaults.setValue("settings.haptics", false);
        }
        QCOMPARE(readAll(path), before);
        QCOMPARE(Defaults(path).string("auth.session.v2"), QStringLiteral("details"));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"defaults.json"});

        // The value kept in memory goes out with the next write that succeeds.
        defaults.setValue("settings.sounds", true);
        QCOMPARE(Defaults(path).boolValue("settings.haptics"), std::optional(false));
    }

    void inMemoryWritesNoFile()
    {
        QTemporaryDir dir;
        // A store that wrote a file under a relative name would do so in the current directory, so
        // the empty temporary one is made current, where such a file would be seen.
        const auto before = QDir::current();
        QDir::setCurrent(dir.path());
        {
            Defaults defaults;
            defaults.setValue("settings.haptics", false);
            QCOMPARE(defaults.boolValue("settings.haptics"), std::optional(false));
            QVERIFY(defaults.filePath().isEmpty());
        }
        // The old directory becomes current again before the temporary one is removed at the end
        // of the function.
        QDir::setCurrent(before.path());
        QVERIFY(QDir(dir.path()).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
        QVERIFY(!Defaults().contains("settings.haptics"));
    }

    void changedAndRemove()
    {
        QTemporaryDir dir;
        const auto path = dir.filePath("defaults.json");
        Defaults defaults(path);
        QSignalSpy changed(&defaults, &Defaults::changed);
        defaults.setValue("push.deviceToken", QStringLiteral("ab12"));
        defaults.remove("push.deviceToken");
        defaults.remove("push.deviceToken");
        defaults.setValue("games.dismissedInvites", QJsonValue(QJsonValue::Undefined));
        // Four calls give two signals, one for the first setValue and one for the first remove.
        // Removing an absent key and storing Undefined under an absent key stay silent.
        QCOMPARE(changed.size(), 2);
        QCOMPARE(changed.at(0).at(0).toString(), QStringLiteral("push.deviceToken"));
        QVERIFY(!defaults.contains("push.deviceToken"));
        QVERIFY(!Defaults(path).contains("push.deviceToken"));
    }

    void unreadableFileStartsEmpty_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::newRow("garbage") << QByteArray("{\"settings.haptics\": fal");
        // This is valid JSON, but the top level has to be an object, so it is handled like broken
        // text.
        QTest::newRow("an array") << QByteArray("[true]");
        QTest::newRow("empty") << QByteArray();
    }
    void unreadableFileStartsEmpty()
    {
        QFETCH(QByteArray, content);
        QTemporaryDir dir;
        const auto path = dir.filePath("defaults.json");
        writeFile(path, content);
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("not a JSON object"));
        Defaults defaults(path);
        QVERIFY(!defaults.contains("settings.haptics"));
        // The store stays writable after a failed load, and the next write replaces the unusable
        // content.
        defaults.setValue("settings.sounds", false);
        QCOMPARE(Defaults(path).boolValue("settings.sounds"), std::optional(false));
    }
};

QObject *makeDefaultsTests()
{
    return new DefaultsTests;
}

#include "tst_defaults.moc"

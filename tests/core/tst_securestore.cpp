/*
 * Runs the file-backed secret store against real temporary directories, and the in-memory one
 * beside it. The file tests look past the store's own answers at what lies on disk: how many files
 * there are, in which directory and with which permissions. Each test has its own temporary
 * directory, so file counts are exact and nothing carries over from one test to the next.
 */
#include "WritesRefused.h"
#include "core/SecureStore.h"

#include <QDir>
#include <QDirIterator>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

using namespace velmorra;

namespace {

// The mask drops the file type bits and keeps the permissions. A failed stat gives 0, which equals
// neither of the expected modes, so a missing path fails the comparison.
mode_t modeOf(const QString &path)
{
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return 0;
    return st.st_mode & 07777;
}

// Hidden files and subdirectories are included, so a leftover temporary file or a secret written
// to the wrong place shows up in the counts.
QStringList filesUnder(const QString &root)
{
    QStringList out;
    QDirIterator it(root, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        out << it.next();
    return out;
}

} // namespace

class SecureStoreTests : public QObject {
    Q_OBJECT
private slots:
    void roundTripAndRemove()
    {
        QTemporaryDir dir;
        FileSecureStore store(dir.filePath("secrets"));
        QCOMPARE(store.read("com.velmorra.session", "token"), std::nullopt);
        // The length is explicit because the bytes hold a NUL: without it the array would stop
        // after "ab". The 0xff is not valid UTF-8, so a detour through text would show too.
        const QByteArray token("ab\0cd\xff", 6);
        store.write("com.velmorra.session", "token", token);
        QCOMPARE(store.read("com.velmorra.session", "token"), std::optional(token));
        // The service and the account both take part in the lookup: changing either one finds
        // nothing.
        QCOMPARE(store.read("com.velmorra.session", "other"), std::nullopt);
        QCOMPARE(store.read("com.velmorra.other", "token"), std::nullopt);

        store.write("com.velmorra.session", "token", "second");
        // A second store on the same directory has to find the value on disk, not in the first
        // one's memory.
        QCOMPARE(FileSecureStore(dir.filePath("secrets")).read("com.velmorra.session", "token"),
                 std::optional(QByteArray("second")));

        store.remove("com.velmorra.session", "token");
        QCOMPARE(store.read("com.velmorra.session", "token"), std::nullopt);
        // Removing what is already gone must simply return.
        store.remove("com.velmorra.session", "token");
    }

    void ownerOnly()
    {
        QTemporaryDir dir;
        const auto secrets = dir.filePath("secrets");
        FileSecureStore store(secrets);
        store.write("com.velmorra.session", "token", "t0k3n");
        QCOMPARE(modeOf(secrets), mode_t(0700));
        const auto files = filesUnder(secrets);
        QCOMPARE(files.size(), 1);
        QCOMPARE(modeOf(files.first()), mode_t(0600));
        QVERIFY(!QFile::exists(dir.filePath("secrets/token")));
    }

    void aRefusedWriteKeepsTheOldSecret()
    {
        QTemporaryDir dir;
        FileSecureStore store(dir.filePath("secrets"));
        store.write("com.velmorra.session", "token", "old");
        {
            // Lives only for this block, so the read and the file count below happen after it is
            // destroyed.
            const WritesRefused fullDisk;
            store.write("com.velmorra.session", "token", "new");
        }
        QCOMPARE(store.read("com.velmorra.session", "token"), std::optional(QByteArray("old")));
        // The refused write must not leave a second, partial file beside the old one.
        QCOMPARE(filesUnder(dir.filePath("secrets")).size(), 1);
    }

    void namesCannotLeaveTheDirectory_data()
    {
        QTest::addColumn<QString>("service");
        QTest::addColumn<QString>("account");
        QTest::newRow("parent in service") << QStringLiteral("../../escaped") << QStringLiteral("token");
        QTest::newRow("parent in account") << QStringLiteral("com.velmorra.session") << QStringLiteral("../escaped");
        QTest::newRow("absolute account") << QString() << QStringLiteral("/tmp/escaped");
        QTest::newRow("slashes both") << QStringLiteral("a/b") << QStringLiteral("c/../../d");
    }
    void namesCannotLeaveTheDirectory()
    {
        QFETCH(QString, service);
        QFETCH(QString, account);
        QTemporaryDir dir;
        // The store sits two levels down, so "../../escaped" would land in "a/escaped", still
        // under the temporary root where the file listing sees it.
        const auto secrets = dir.filePath("a/b/secrets");
        FileSecureStore store(secrets);
        store.write(service, account, "x");
        const auto files = filesUnder(dir.path());
        QCOMPARE(files.size(), 1);
        // The parent must be the secrets directory itself. Joined as plain paths, "a/b" and
        // "c/../../d" would give "a/d", inside the directory but one level too deep.
        QCOMPARE(QFileInfo(files.first()).absolutePath(), QFileInfo(secrets).absoluteFilePath());
        QCOMPARE(store.read(service, account), std::optional(QByteArray("x")));
    }

    void memoryStoreActsAsAnUnavailableKeychain()
    {
        MemorySecureStore store;
        store.write("com.velmorra.session", "token", "t");
        QCOMPARE(store.read("com.velmorra.session", "token"), std::optional(QByteArray("t")));
        store.failReads = true;
        QCOMPARE(store.read("com.velmorra.session", "token"), std::nullopt);
        // The read that was made to fail is counted as well.
        QCOMPARE(store.reads, 2);
        store.remove("com.velmorra.session", "token");
        // Reads still fail here and would find nothing either way, so the item count is what
        // proves the removal.
        QCOMPARE(store.itemCount(), 0);
    }
};

QObject *makeSecureStoreTests()
{
    return new SecureStoreTests;
}

#include "tst_securestore.moc"

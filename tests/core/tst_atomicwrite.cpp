/*
 * Checks that writeAtomically() either replaces a file completely, with the right permissions, or
 * fails and leaves the folder as it was. Each test works on a real file in its own temporary
 * folder and looks at the content, the mode bits and the folder listing. WritesRefused makes
 * writes fail for as long as it is in scope.
 */
#include "WritesRefused.h"
#include "core/AtomicWrite.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

using namespace velmorra;

// Lets FileAccess be used as a column type in the test table.
Q_DECLARE_METATYPE(velmorra::FileAccess)

namespace {

// Returns 0 when the file cannot be read by stat; the mask drops the file type and keeps the
// permission bits, so 0100644 gives 0644.
mode_t modeOf(const QString &path)
{
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return 0;
    return st.st_mode & 07777;
}

// A file that cannot be opened reads as empty, which lets the "no file yet" row compare against
// its empty old content.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool writePlain(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace

class AtomicWriteTests : public QObject {
    Q_OBJECT
private slots:
    void replacesTheFile_data()
    {
        QTest::addColumn<FileAccess>("access");
        QTest::addColumn<int>("mode");
        QTest::newRow("usual keeps the old mode") << FileAccess::usual << 0644;
        QTest::newRow("owner only") << FileAccess::ownerOnly << 0600;
    }
    void replacesTheFile()
    {
        QFETCH(FileAccess, access);
        QFETCH(int, mode);
        QTemporaryDir dir;
        const auto path = dir.filePath("file.json");
        // Longer than the new content, so bytes left over from an overwrite in place would show.
        QVERIFY(writePlain(path, "old content, longer than the new one"));
        // Sets 0644 outright, whatever the umask gave. The first row must keep it, the second must
        // tighten it to 0600.
        QVERIFY(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup
                                                | QFileDevice::ReadOther));
        QVERIFY(writeAtomically(path, "new", access));
        QCOMPARE(readAll(path), QByteArray("new"));
        QCOMPARE(modeOf(path), mode_t(mode));
        // The target must be the only entry: a temporary file left behind, even a hidden one,
        // fails this.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"file.json"});
    }

    // On a full disk a small write only fails when it leaves QSaveFile's
    // buffer; a large one fails at once.
    void aRefusedWriteLeavesTheOldFile_data()
    {
        QTest::addColumn<QByteArray>("old"); // empty: no file yet
        QTest::addColumn<QByteArray>("data");
        QTest::newRow("small") << QByteArray("{\"settings.haptics\":true}") << QByteArray("{}");
        QTest::newRow("large") << QByteArray("{\"a\":1}") << QByteArray(256 * 1024, 'x');
        QTest::newRow("no file yet") << QByteArray() << QByteArray("{}");
    }
    void aRefusedWriteLeavesTheOldFile()
    {
        QFETCH(QByteArray, old);
        QFETCH(QByteArray, data);
        QTemporaryDir dir;
        const auto path = dir.filePath("file.json");
        if (!old.isEmpty())
            QVERIFY(writePlain(path, old));
        // Starts as true so that only a reported failure passes, and lives outside the block so it
        // can be checked once writes work again.
        bool written = true;
        {
            const WritesRefused fullDisk;
            written = writeAtomically(path, data, FileAccess::ownerOnly);
        }
        QVERIFY(!written);
        QCOMPARE(QFile::exists(path), !old.isEmpty());
        QCOMPARE(readAll(path), old);
        // No temporary file may remain: one entry if there was an old file, none otherwise.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), old.isEmpty() ? 0 : 1);
    }

    void anUnwritableFolderIsRefused()
    {
        // The missing parent folder is not created; the call just reports failure.
        QVERIFY(!writeAtomically(QStringLiteral("/nonexistent-velmorra/file.json"), "{}"));
    }
};

QObject *makeAtomicWriteTests()
{
    return new AtomicWriteTests;
}

#include "tst_atomicwrite.moc"

/*
 * Checks that registering the callback scheme while writes are refused reports failure and leaves
 * an existing desktop entry untouched. Environment overrides point the data and config folders
 * into a temporary directory, and they must be in place before the registration runs.
 */
#include "CallbackScheme.h"
#include "WritesRefused.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {
// Sets an environment variable for one test case and puts back what was there.
class ScopedEnv {
public:
    // The old value is read in the initialiser list, before the body overwrites it. The name is
    // kept as a bare pointer, so it must outlive this object, as a string literal does.
    ScopedEnv(const char *name, const QString &value)
        : m_name(name), m_wasSet(qEnvironmentVariableIsSet(name)), m_old(qgetenv(name))
    {
        qputenv(name, QFile::encodeName(value));
    }
    ~ScopedEnv()
    {
        if (m_wasSet)
            qputenv(m_name, m_old);
        else
            qunsetenv(m_name);
    }

private:
    const char *m_name;
    // qgetenv() gives an empty array both for an unset and for an empty variable; this flag tells
    // them apart when restoring.
    bool m_wasSet;
    QByteArray m_old;
};
} // namespace

class TestCallbackScheme : public QObject {
    Q_OBJECT

private slots:
    void aRefusedWriteKeepsTheDesktopEntry()
    {
        // The desktop entry, and xdg-mime's choice if it runs, land in this
        // test's own folders.
        QTemporaryDir dir;
        const ScopedEnv data("XDG_DATA_HOME", dir.filePath(QStringLiteral("data")));
        const ScopedEnv config("XDG_CONFIG_HOME", dir.filePath(QStringLiteral("config")));
        const auto applications = dir.filePath(QStringLiteral("data/applications"));
        QVERIFY(QDir().mkpath(applications));
        QFile entry(applications + QStringLiteral("/velmorra-callback.desktop"));
        QVERIFY(entry.open(QIODevice::WriteOnly));
        entry.write("[Desktop Entry]\nType=Application\n");
        entry.close();

        // Starts as true so that only the call itself can make it false.
        bool registered = true;
        {
            const WritesRefused fullDisk;
            registered = registerCallbackScheme(QStringLiteral("fb1234"));
        }
        QVERIFY(!registered);
        QVERIFY(entry.open(QIODevice::ReadOnly));
        QCOMPARE(entry.readAll(), QByteArray("[Desktop Entry]\nType=Application\n"));
        // Hidden files are listed too, so a leftover temporary file would fail the comparison.
        QCOMPARE(QDir(applications).entryList(QDir::Files | QDir::Hidden), QStringList{"velmorra-callback.desktop"});
    }
};

int runCallbackSchemeTests(int argc, char **argv)
{
    TestCallbackScheme tests;
    return QTest::qExec(&tests, argc, argv);
}

#include "tst_callbackscheme.moc"

/*
 * Runs the core test classes one after another in a single process and returns the sum of their
 * failures, so the exit code is zero when they all pass.
 */
#include <QCoreApplication>
#include <QTest>

#include <memory>

// Each factory is defined beside its test class; a new one must be declared here and added to the
// list in main().
QObject *makeClockTests();
QObject *makeDefaultsTests();
QObject *makeSecureStoreTests();
QObject *makeJsonReaderTests();
QObject *makeHapticsTests();
QObject *makeAtomicWriteTests();
QObject *makeKeyedListTests();
QObject *makeSizedCacheTests();
QObject *makeFreedMemoryTests();
QObject *makeFrenchSpacingTests();
QObject *makeQtFrenchTextsTests();

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    int failures = 0;
    for (auto make : {makeClockTests, makeDefaultsTests, makeSecureStoreTests, makeJsonReaderTests, makeHapticsTests,
                      makeAtomicWriteTests, makeKeyedListTests, makeSizedCacheTests, makeFreedMemoryTests,
                      makeFrenchSpacingTests,
                      // Last: it makes Qt's texts French for the whole process.
                      makeQtFrenchTextsTests}) {
        // Destroyed at the end of each turn, before the next class is built.
        std::unique_ptr<QObject> tests(make());
        failures += QTest::qExec(tests.get(), argc, argv);
    }
    return failures;
}

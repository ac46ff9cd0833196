/*
 * Runs the listed test suites one after another under a single application object and returns
 * their summed results, so zero means that all passed.
 */
#include "TestSuites.h"

#include <QCoreApplication>
#include <QTest>

std::vector<std::function<std::unique_ptr<QObject>()>> &testSuites()
{
    // A local static is built on first use, so static objects in other source files can add to the
    // list before main, whatever their order of initialisation.
    static std::vector<std::function<std::unique_ptr<QObject>()>> suites;
    return suites;
}

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    int failures = 0;
    for (const auto &make : testSuites())
        failures += QTest::qExec(make().get(), argc, argv);
    return failures;
}

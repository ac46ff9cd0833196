/*
 * Runs the registered test objects in turn; the function-local registry exists as soon as a static
 * registration first asks for it.
 */
#include "TestRegistry.h"

#include <QtTest>

std::vector<TestFactory> &testRegistry()
{
    static std::vector<TestFactory> registry;
    return registry;
}

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    int status = 0;
    for (const auto &make : testRegistry()) {
        const auto test = make();
        status |= QTest::qExec(test.get(), argc, argv);
    }
    return status;
}

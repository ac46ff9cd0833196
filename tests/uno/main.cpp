#include <QCoreApplication>
#include <QTest>

#include <functional>

// Each test class of the card game registers itself here.
QList<std::function<int(int, char **)>> &unoTestSuites()
{
    static QList<std::function<int(int, char **)>> suites;
    return suites;
}

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    int failures = 0;
    for (const auto &run : unoTestSuites())
        failures += run(argc, argv);
    return failures;
}

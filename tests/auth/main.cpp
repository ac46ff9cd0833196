#include <QCoreApplication>
#include <QTest>

#include <memory>

QObject *makeAccountTests();
QObject *makeAuthRulesTests();
QObject *makeAuthTextsTests();

int main(int argc, char **argv)
{
    // The rules read local time: pin a zone with a real offset so that a rule
    // reading UTC instead shows.
    qputenv("TZ", "Europe/Paris");
    QCoreApplication app(argc, argv);
    int failures = 0;
    for (auto make : {makeAuthTextsTests, makeAccountTests, makeAuthRulesTests}) {
        std::unique_ptr<QObject> tests(make());
        failures += QTest::qExec(tests.get(), argc, argv);
    }
    return failures;
}

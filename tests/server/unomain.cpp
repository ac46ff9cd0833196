/*
 * Runs two QTest suites in turn, each built by its factory, and ORs their results into one exit
 * status.
 */
#include <QCoreApplication>
#include <QTest>

#include <memory>

QObject *makeUnoRefereeTests();
QObject *makeUnoRandomPlayTests();

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    int status = 0;
    for (auto make : {makeUnoRefereeTests, makeUnoRandomPlayTests}) {
        std::unique_ptr<QObject> tests(make());
        status |= QTest::qExec(tests.get(), argc, argv);
    }
    return status;
}

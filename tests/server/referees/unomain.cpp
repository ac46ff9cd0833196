/*
 * Runs three test objects in turn under one QCoreApplication and ORs their results, so the exit
 * status is zero only if all pass.
 */
#include <QCoreApplication>
#include <QTest>

#include <memory>

QObject *makeUnoRefereeTests();
QObject *makeUnoRandomPlayTests();
QObject *makeDesertedMatchTests();

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    int status = 0;
    for (auto make : {makeUnoRefereeTests, makeUnoRandomPlayTests, makeDesertedMatchTests}) {
        std::unique_ptr<QObject> tests(make());
        status |= QTest::qExec(tests.get(), argc, argv);
    }
    return status;
}

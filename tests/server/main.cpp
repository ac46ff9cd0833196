/*
 * Runs the server's test suites one after another in a single process. Each factory declared here
 * hands over a new QObject, which Qt Test runs and which is deleted before the next is made, so
 * suites share the application object but no test object. Their outcomes are folded into one exit
 * status.
 */
#include <QCoreApplication>
#include <QLoggingCategory>
#include <QTest>

#include <memory>

QObject *makeRulesTests();
QObject *makeServerTests();
QObject *makeAppAgainstServerTests();
QObject *makeServerProcessTests();
QObject *makeStoreTests();
QObject *makeHttpFrontTests();
QObject *makeSignInLimitTests();
QObject *makeAvatarTests();
QObject *makeRoomTests();
QObject *makeSocialTests();
QObject *makeMessageTests();
QObject *makePresenceTests();
QObject *makeSocketBoundTests();
QObject *makeReplacedWindowTests();
QObject *makeLivenessTests();
QObject *makeRoomLimitTests();
QObject *makeRoomWatcherTests();
QObject *makeWeeklyResetTests();
QObject *makeQuizRefereeTests();
QObject *makeQuizOnlineTests();
QObject *makeTransactionTests();

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    // The request log is for people running the server, not for test output.
    QLoggingCategory::setFilterRules(QStringLiteral("velmorra.server.*.info=false"));
    int status = 0;
    // A suite that is declared above but left out of this list still builds and is silently not
    // run.
    for (auto make : {makeRulesTests, makeServerTests, makeHttpFrontTests, makeSignInLimitTests, makeAvatarTests,
                      makeAppAgainstServerTests, makeServerProcessTests, makeStoreTests, makeRoomTests,
                      makeSocialTests, makeMessageTests, makePresenceTests, makeSocketBoundTests, makeReplacedWindowTests,
                      makeLivenessTests, makeRoomLimitTests, makeRoomWatcherTests,
                      makeWeeklyResetTests, makeQuizRefereeTests,
                      makeQuizOnlineTests, makeTransactionTests}) {
        std::unique_ptr<QObject> tests(make());
        // qExec returns non-zero when a suite fails, and the OR keeps that while the later suites
        // still run.
        status |= QTest::qExec(tests.get(), argc, argv);
    }
    return status;
}

/*
 * Runs the network test suites one after another in one process and returns the sum of their
 * results, so the exit status is zero when each of them reports no failures.
 */
#include <QCoreApplication>
#include <QTest>

int runApiTests(int argc, char **argv);
int runSessionTokenTests(int argc, char **argv);
int runRealtimeTests(int argc, char **argv);
int runPushTests(int argc, char **argv);
int runAvatarStoreTests(int argc, char **argv);
int runVelmorraLiveTests(int argc, char **argv);
int runFacebookLinkTests(int argc, char **argv);
int runCallbackForwarderTests(int argc, char **argv);
int runCallbackSchemeTests(int argc, char **argv);

int main(int argc, char **argv)
{
    // Qt's sockets and event loop need an application object, so it must exist before the first
    // suite starts.
    QCoreApplication app(argc, argv);
    int failures = 0;
    failures += runApiTests(argc, argv);
    failures += runSessionTokenTests(argc, argv);
    failures += runRealtimeTests(argc, argv);
    failures += runPushTests(argc, argv);
    failures += runAvatarStoreTests(argc, argv);
    failures += runVelmorraLiveTests(argc, argv);
    failures += runFacebookLinkTests(argc, argv);
    failures += runCallbackForwarderTests(argc, argv);
    failures += runCallbackSchemeTests(argc, argv);
    return failures;
}

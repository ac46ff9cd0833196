#include "Server.h"
#include "core/AtomicWrite.h"
#include "core/Clock.h"
#include "core/JsonReader.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QSocketNotifier>

#include <csignal>
#include <limits>
#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

using namespace velmorra;
using namespace velmorra::server;

namespace {

// The file names pseudos the fake Facebook link finds: {"friends": ["Zoé", …]}.
std::optional<QStringList> readFacebookFriends(const QString &path, QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("cannot read %1").arg(path);
        return std::nullopt;
    }
    try {
        const auto value = parseJson(file.readAll());
        return JsonReader(value.value_or(QJsonValue())).stringList(QStringLiteral("friends"));
    } catch (const DecodeError &e) {
        *error = QStringLiteral("%1: %2").arg(path, QString::fromUtf8(e.what()));
        return std::nullopt;
    }
}

// SIGTERM (how `./dev run` ends its server) and SIGINT (Ctrl-C) quit the event
// loop, so that the server stops in order and those online are last seen
// then. A signal handler may do little more than write to a pipe.
int stopPipe[2] = {-1, -1};

void onStopSignal(int)
{
    const char byte = 1;
    [[maybe_unused]] const auto written = ::write(stopPipe[1], &byte, 1);
}

bool quitOnStopSignals(QCoreApplication &app)
{
    if (::pipe2(stopPipe, O_CLOEXEC | O_NONBLOCK) != 0)
        return false;
    auto *notifier = new QSocketNotifier(stopPipe[0], QSocketNotifier::Read, &app);
    QObject::connect(notifier, &QSocketNotifier::activated, &app, &QCoreApplication::quit);
    struct sigaction action = {};
    action.sa_handler = onStopSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    return ::sigaction(SIGTERM, &action, nullptr) == 0 && ::sigaction(SIGINT, &action, nullptr) == 0;
}

// Every connection holds a descriptor: the soft limit (often 1024) goes up
// to the hard one, and the connections the server holds stay below it, with
// room for its other files, so that a flood of connections never leaves it
// unable to accept or to open its database.
int raiseDescriptorLimit()
{
    rlimit limit = {};
    if (::getrlimit(RLIMIT_NOFILE, &limit) != 0)
        return 1024;
    if (limit.rlim_cur != limit.rlim_max) {
        rlimit raised = limit;
        raised.rlim_cur = limit.rlim_max;
        if (::setrlimit(RLIMIT_NOFILE, &raised) == 0)
            limit = raised;
    }
    return int(qMin<rlim_t>(limit.rlim_cur, std::numeric_limits<int>::max()));
}

int fail(const QString &message)
{
    qCritical().noquote() << "velmorra-server:" << message;
    return 1;
}

} // namespace

int main(int argc, char *argv[])
{
    // Qt's own event loop rather than GLib's, which walks a list of every
    // socket it watches each time one comes or goes. Measured with the
    // descriptor limit at 20,000 and 20,400 connections from 80 addresses that
    // never speak, opened again as they are closed: another person's GET me,
    // sign-in, sign-up and photo were answered within 2 s 93 to 100 % of the
    // time, against 72 to 83 % on GLib's loop.
    qputenv("QT_NO_GLIB", "1");
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("velmorra-server"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Stand-in back end of Velmorra, for development and tests."));
    parser.addHelpOption();
    const QCommandLineOption portOption(QStringLiteral("port"), QStringLiteral("Port to listen on (0: any free port)."),
                                        QStringLiteral("n"), QStringLiteral("0"));
    const QCommandLineOption hostOption(QStringLiteral("host"), QStringLiteral("Address to listen on."),
                                        QStringLiteral("address"), QStringLiteral("127.0.0.1"));
    const QCommandLineOption databaseOption(QStringLiteral("database"),
                                            QStringLiteral("SQLite file (created when missing; :memory: keeps nothing)."),
                                            QStringLiteral("path"), QStringLiteral("velmorra-server.sqlite"));
    const QCommandLineOption portFileOption(QStringLiteral("port-file"),
                                            QStringLiteral("Write the port actually bound to this file."),
                                            QStringLiteral("path"));
    const QCommandLineOption iterationsOption(QStringLiteral("hash-iterations"),
                                              QStringLiteral("PBKDF2 iterations for new password hashes."),
                                              QStringLiteral("n"), QStringLiteral("100000"));
    const QCommandLineOption facebookOption(QStringLiteral("facebook-test-friends"),
                                            QStringLiteral("Accept any Facebook token and find the pseudos listed in "
                                                           "this JSON file: {\"friends\": [\"pseudo\", ...]}."),
                                            QStringLiteral("json file"));
    const QCommandLineOption gifFolderOption(QStringLiteral("gif-folder"),
                                             QStringLiteral("Serve the GIF search from the .gif files of this folder "
                                                            "(GIF search is off without it)."),
                                             QStringLiteral("dir"));
    parser.addOptions({portOption, hostOption, databaseOption, portFileOption, iterationsOption, facebookOption,
                       gifFolderOption});
    parser.process(app);

    ServerOptions options;
    bool ok = false;
    const uint port = parser.value(portOption).toUInt(&ok);
    if (!ok || port > 65535)
        return fail(QStringLiteral("--port takes a number from 0 to 65535"));
    options.port = quint16(port);
    if (!options.host.setAddress(parser.value(hostOption)))
        return fail(QStringLiteral("--host takes an IP address"));
    options.databasePath = parser.value(databaseOption);
    options.hashIterations = parser.value(iterationsOption).toInt(&ok);
    if (!ok || options.hashIterations < 1)
        return fail(QStringLiteral("--hash-iterations takes a positive number"));
    if (parser.isSet(facebookOption)) {
        QString error;
        options.facebookTestFriends = readFacebookFriends(parser.value(facebookOption), &error);
        if (!options.facebookTestFriends)
            return fail(error);
    }
    if (parser.isSet(gifFolderOption)) {
        const QFileInfo folder(parser.value(gifFolderOption));
        if (!folder.isDir())
            return fail(QStringLiteral("--gif-folder takes a folder: %1").arg(folder.filePath()));
        options.gifFolder = folder.absoluteFilePath();
    }
    const auto descriptors = raiseDescriptorLimit();
    options.connections = qMax(1, descriptors - ServerOptions::DescriptorsBesideConnections);
    if (!options.host.isLoopback())
        qWarning("velmorra-server: listening beyond this machine, over plain HTTP; it is a development server");

    if (!quitOnStopSignals(app))
        qWarning("velmorra-server: SIGTERM and SIGINT will end the server without its last writes");
    EventLoopClock clock;
    Server server(options, clock);
    QString error;
    if (!server.start(&error))
        return fail(error);
    if (parser.isSet(portFileOption)
        && !writeAtomically(parser.value(portFileOption), QByteArray::number(server.port())))
        return fail(QStringLiteral("cannot write %1").arg(parser.value(portFileOption)));
    qInfo().noquote() << QStringLiteral("velmorra-server: listening on http://%1:%2/")
                             .arg(options.host.toString())
                             .arg(server.port());
    return app.exec();
}

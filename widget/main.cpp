#include "LiveRender.h"
#include "LiveStateWatcher.h"

#include <QCommandLineParser>
#include <QGuiApplication>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QScreen>
#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(VelmorraLivePlugin)

using namespace velmorra;

// velmorra-live: draws the app's Live Activity while the app is in the
// background, as a frameless window at the top centre of the screen that
// never takes the focus.
int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    QGuiApplication::setApplicationName(QStringLiteral("velmorra-live"));

    QCommandLineParser parser;
    parser.addHelpOption();
    const QCommandLineOption presentation(QStringLiteral("presentation"),
                                          QStringLiteral("Shows one presentation: lock, expanded, compact or minimal."),
                                          QStringLiteral("name"));
    const QCommandLineOption render(QStringLiteral("render"),
                                    QStringLiteral("Writes the four presentations as PNG files into the folder, then exits."),
                                    QStringLiteral("folder"));
    const QCommandLineOption label(QStringLiteral("label"),
                                   QStringLiteral("The label to draw instead of the running activity's."),
                                   QStringLiteral("text"));
    const QCommandLineOption state(QStringLiteral("state"), QStringLiteral("The activity's state file."),
                                   QStringLiteral("path"), LiveActivityState::defaultPath());
    parser.addOptions({presentation, render, label, state});
    parser.process(app);

    if (parser.isSet(presentation) && !livePresentations.contains(parser.value(presentation))) {
        qWarning("velmorra-live: unknown presentation %s", qPrintable(parser.value(presentation)));
        return 2;
    }

    LiveStateWatcher watcher(parser.value(state));
    if (parser.isSet(render)) {
        const QString text = parser.isSet(label) ? parser.value(label) : watcher.label();
        return renderPresentations(parser.value(render), text) ? 0 : 1;
    }

    QQuickView view;
    view.engine()->addImportPath(QStringLiteral("qrc:/qt/qml"));
    view.setFlags(Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus | Qt::Tool);
    view.setColor(Qt::transparent);
    view.setResizeMode(QQuickView::SizeViewToRootObject);
    view.setInitialProperties({{QStringLiteral("presentation"), parser.value(presentation)}});
    view.setSource(QUrl(QStringLiteral("qrc:/qt/qml/VelmorraLive/LiveRoot.qml")));
    if (view.status() != QQuickView::Ready)
        return 1;
    QQuickItem *root = view.rootObject();

    const bool fixedLabel = parser.isSet(label);
    const bool alwaysShown = parser.isSet(presentation) || fixedLabel;
    auto follow = [&] {
        root->setProperty("label", fixedLabel ? parser.value(label) : watcher.label());
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        view.setPosition(screen.x() + (screen.width() - view.width()) / 2, screen.y() + 8);
        view.setVisible(alwaysShown || watcher.shown());
    };
    QObject::connect(&watcher, &LiveStateWatcher::changed, &view, follow);
    QObject::connect(root, &QQuickItem::widthChanged, &view, follow);
    follow();
    return app.exec();
}

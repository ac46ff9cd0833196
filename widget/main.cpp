/*
 * Reads the command line and then runs one of two modes: `--render` writes the pictures and exits,
 * otherwise the widget is shown and the event loop runs. Both modes take the label from the
 * watcher unless `--label` replaces it. The program returns 2 for an unknown presentation and 1
 * when rendering or loading fails.
 */
#include "LiveRender.h"
#include "LiveStateWatcher.h"
#include "LiveWidget.h"
#include "X11WindowActivator.h"

#include <QCommandLineParser>
#include <QGuiApplication>
#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(VelmorraLivePlugin)

using namespace velmorra;

// velmorra-live: draws the app's Live Activity while the app is in the
// background, beside the app's window; a tap brings the app back (on X11).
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

    // Tests isSet() and not just the value: without the option the value is empty, which
    // LiveWidget takes as the live presentation, while an explicit `--presentation=` is refused.
    if (parser.isSet(presentation) && !livePresentations.contains(parser.value(presentation))) {
        qWarning("velmorra-live: unknown presentation %s", qPrintable(parser.value(presentation)));
        return 2;
    }

    LiveStateWatcher watcher(parser.value(state));
    if (parser.isSet(render)) {
        // The watcher has already read the file in its constructor, so its label is there before
        // any event loop runs.
        const QString text = parser.isSet(label) ? parser.value(label) : watcher.label();
        return renderPresentations(parser.value(render), text) ? 0 : 1;
    }

    // Declared before the widget and so destroyed after it, as is the watcher: the widget holds
    // only a plain pointer and a reference to them.
    const auto activator = X11WindowActivator::forThisDesktop();
    // An empty `--label=` still counts as set, so it draws an empty label instead of falling back
    // to the activity's.
    LiveWidget widget(watcher, activator.get(),
                      {parser.value(presentation),
                       parser.isSet(label) ? std::optional(parser.value(label)) : std::nullopt});
    if (!widget.load())
        return 1;
    return app.exec();
}

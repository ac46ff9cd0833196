#pragma once

#include <QObject>
#include <QQuickView>
#include <QString>

#include <optional>

namespace velmorra {

class LiveStateWatcher;
class WindowActivator;

// The widget's window: a frameless window that never takes the focus, shown
// while the activity runs, standing beside its app's window and following it,
// and bringing that window back when tapped.
class LiveWidget : public QObject {
    Q_OBJECT
public:
    struct Options {
        // One presentation to show for good; empty for the live one.
        QString presentation;
        // Drawn in place of the running activity's label, and shown for good.
        std::optional<QString> label;
    };

    // `activator` may be null where the desktop has no way to bring the app
    // back; a tap then does nothing.
    LiveWidget(LiveStateWatcher &watcher, WindowActivator *activator, Options options);

    // False when the window's content did not load.
    bool load();
    QQuickView &view() { return m_view; }

private slots:
    void returnToApp();

private:
    void follow();

    LiveStateWatcher &m_watcher;
    WindowActivator *m_activator;
    const Options m_options;
    QQuickView m_view;
};

} // namespace velmorra

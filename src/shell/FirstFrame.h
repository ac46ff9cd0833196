#pragma once

#include <QObject>
#include <QPointer>
#include <QQuickWindow>

namespace velmorra {

// Turns `shown` on once `window` has put its first frame on screen, so that
// work the first frame does not show can wait for it. The window signals
// from its render thread; `shown` changes on the GUI thread.
class FirstFrame : public QObject {
    Q_OBJECT
    Q_PROPERTY(QQuickWindow *window READ window WRITE setWindow NOTIFY windowChanged)
    Q_PROPERTY(bool shown READ shown NOTIFY shownChanged)
public:
    using QObject::QObject;

    QQuickWindow *window() const { return m_window; }
    void setWindow(QQuickWindow *window);
    bool shown() const { return m_shown; }

signals:
    void windowChanged();
    void shownChanged();

private:
    void markShown();

    QPointer<QQuickWindow> m_window;
    QMetaObject::Connection m_connection;
    bool m_shown = false;
};

} // namespace velmorra

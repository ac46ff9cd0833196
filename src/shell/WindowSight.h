#pragma once

#include <QObject>
#include <QPointer>
#include <QWindow>

namespace velmorra {

// Whether what `window` draws can be seen at all: the window is shown, not
// minimised, and on screen as the window system reports it (exposed; a
// window unmapped by the window manager, on another desktop for one, is
// not). Motion that loops binds its running to it, so that nothing is drawn
// for nobody. X11 keeps a window exposed under another application's
// window: `looked` adds that the window is the active one, for what the
// person gives by looking (a message read).
class WindowSight : public QObject {
    Q_OBJECT
    Q_PROPERTY(QWindow *window READ window WRITE setWindow NOTIFY windowChanged)
    Q_PROPERTY(bool seen READ seen NOTIFY seenChanged)
    Q_PROPERTY(bool looked READ looked NOTIFY lookedChanged)
public:
    using QObject::QObject;

    QWindow *window() const { return m_window; }
    void setWindow(QWindow *window);
    bool seen() const { return m_seen; }
    bool looked() const { return m_looked; }

signals:
    void windowChanged();
    void seenChanged();
    void lookedChanged();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void update();

    QPointer<QWindow> m_window;
    QMetaObject::Connection m_visibility;
    QMetaObject::Connection m_activity;
    bool m_seen = false;
    bool m_looked = false;
};

} // namespace velmorra

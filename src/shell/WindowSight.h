#pragma once

#include <QObject>
#include <QPointer>
#include <QWindow>

namespace velmorra {

// Whether what `window` draws can be seen at all: the window is shown, not
// minimised, and on screen as the window system reports it (exposed; a
// window unmapped by the window manager, on another desktop for one, is
// not). Motion that loops binds its running to it, so that nothing is drawn
// for nobody.
class WindowSight : public QObject {
    Q_OBJECT
    Q_PROPERTY(QWindow *window READ window WRITE setWindow NOTIFY windowChanged)
    Q_PROPERTY(bool seen READ seen NOTIFY seenChanged)
public:
    using QObject::QObject;

    QWindow *window() const { return m_window; }
    void setWindow(QWindow *window);
    bool seen() const { return m_seen; }

signals:
    void windowChanged();
    void seenChanged();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void update();

    QPointer<QWindow> m_window;
    QMetaObject::Connection m_visibility;
    bool m_seen = false;
};

} // namespace velmorra

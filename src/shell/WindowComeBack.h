#pragma once

#include <QObject>
#include <QPointer>
#include <QWindow>

namespace velmorra {

// Says when the person comes back to `window`: it becomes the active window
// (its focus), or they press in it (mouse or touch; the press still goes
// where it was going).
class WindowComeBack : public QObject {
    Q_OBJECT
    Q_PROPERTY(QWindow *window READ window WRITE setWindow NOTIFY windowChanged)
public:
    using QObject::QObject;

    QWindow *window() const { return m_window; }
    void setWindow(QWindow *window);

signals:
    void windowChanged();
    void cameBack();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QPointer<QWindow> m_window;
    QMetaObject::Connection m_active;
};

} // namespace velmorra

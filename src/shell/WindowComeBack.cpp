/*
 * Merges two signs of return, activation and a press, into cameBack() for one window at a time.
 */
#include "shell/WindowComeBack.h"

#include <QEvent>

namespace velmorra {

void WindowComeBack::setWindow(QWindow *window)
{
    if (m_window == window)
        return;
    if (m_window)
        m_window->removeEventFilter(this);
    // Without this, the former window's activation would run the handler still, and it checks only
    // the current one.
    disconnect(m_active);
    m_window = window;
    if (m_window) {
        // The window sees every press before its items do.
        m_window->installEventFilter(this);
        m_active = connect(m_window, &QWindow::activeChanged, this, [this] {
            if (m_window && m_window->isActive())
                emit cameBack();
        });
    }
    emit windowChanged();
}

bool WindowComeBack::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::TouchBegin)
        emit cameBack();
    // The base filter returns false, which lets the press travel on.
    return QObject::eventFilter(watched, event);
}

} // namespace velmorra

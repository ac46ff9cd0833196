#include "shell/WindowSight.h"

#include <QEvent>

namespace velmorra {

void WindowSight::setWindow(QWindow *window)
{
    if (m_window == window)
        return;
    if (m_window)
        m_window->removeEventFilter(this);
    disconnect(m_visibility);
    m_window = window;
    if (m_window) {
        // Qt has no signal for exposure, only the window's expose events.
        m_window->installEventFilter(this);
        m_visibility = connect(m_window, &QWindow::visibilityChanged, this, &WindowSight::update);
    }
    emit windowChanged();
    update();
}

bool WindowSight::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Expose)
        update();
    return QObject::eventFilter(watched, event);
}

void WindowSight::update()
{
    const auto visibility = m_window ? m_window->visibility() : QWindow::Hidden;
    const bool seen = visibility != QWindow::Hidden && visibility != QWindow::Minimized && m_window->isExposed();
    if (seen == m_seen)
        return;
    m_seen = seen;
    emit seenChanged();
}

} // namespace velmorra

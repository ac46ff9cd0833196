/*
 * Folds the window's visibility, expose events and activity into two flags. Each of these leads to
 * update(), which reads the whole state afresh and signals only a flag that changed.
 */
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
    disconnect(m_activity);
    m_window = window;
    if (m_window) {
        // Qt has no signal for exposure, only the window's expose events.
        m_window->installEventFilter(this);
        m_visibility = connect(m_window, &QWindow::visibilityChanged, this, &WindowSight::update);
        m_activity = connect(m_window, &QWindow::activeChanged, this, &WindowSight::update);
    }
    emit windowChanged();
    // The new window may already be on screen and send nothing more, so the flags are refreshed
    // here; a null window turns both false.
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
    // A null window counts as Hidden, which stops the test before isExposed() is reached.
    const bool seen = visibility != QWindow::Hidden && visibility != QWindow::Minimized && m_window->isExposed();
    const bool looked = seen && m_window->isActive();
    if (seen != m_seen) {
        m_seen = seen;
        emit seenChanged();
    }
    if (looked != m_looked) {
        m_looked = looked;
        emit lookedChanged();
    }
}

} // namespace velmorra

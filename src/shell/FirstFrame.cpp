/*
 * Waits for one buffer swap of the current window, then latches `shown` for good.
 */
#include "shell/FirstFrame.h"

namespace velmorra {

void FirstFrame::setWindow(QQuickWindow *window)
{
    if (m_window == window)
        return;
    // Otherwise the former window's frame could still turn `shown` on.
    disconnect(m_connection);
    m_window = window;
    if (m_window && !m_shown)
        m_connection = connect(m_window, &QQuickWindow::frameSwapped, this, &FirstFrame::markShown,
                               Qt::ConnectionType(Qt::QueuedConnection | Qt::SingleShotConnection));
    emit windowChanged();
}

void FirstFrame::markShown()
{
    if (m_shown)
        return;
    m_shown = true;
    emit shownChanged();
}

} // namespace velmorra

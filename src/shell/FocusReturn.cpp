/*
 * Remembers one focus item between take() and giveBack(), through guarded pointers that turn null
 * if an item is destroyed in the meantime.
 */
#include "shell/FocusReturn.h"

#include <QQuickWindow>

#include <utility>

namespace velmorra {

void FocusReturn::setOverlay(QQuickItem *overlay)
{
    if (m_overlay == overlay)
        return;
    m_overlay = overlay;
    emit overlayChanged();
}

bool FocusReturn::holdsOverlay(const QQuickItem *item) const
{
    return m_overlay && (item == m_overlay || m_overlay->isAncestorOf(item));
}

void FocusReturn::take()
{
    // Cleared first, so an opening without an outside holder does not bring back an earlier one.
    m_holder = nullptr;
    QQuickWindow *window = m_overlay ? m_overlay->window() : nullptr;
    QQuickItem *holder = window ? window->activeFocusItem() : nullptr;
    if (holder && holder != window->contentItem() && !holdsOverlay(holder))
        m_holder = holder;
}

void FocusReturn::giveBack()
{
    // Emptied before the checks, so each take() is answered at most once, even when the return is
    // refused.
    const QPointer<QQuickItem> holder = std::exchange(m_holder, nullptr);
    if (!holder || !holder->isVisible() || !holder->isEnabled())
        return;
    QQuickWindow *window = holder->window();
    if (!window)
        return;
    // Someone else holds the keyboard: a pop-up still open, or a field chosen
    // while the overlay was up.
    const QQuickItem *now = window->activeFocusItem();
    // A hidden item or one inside the closing overlay does not count as a holder.
    const bool free = !now || now == window->contentItem() || !now->isVisible() || holdsOverlay(now);
    if (free)
        holder->forceActiveFocus(Qt::PopupFocusReason);
}

} // namespace velmorra

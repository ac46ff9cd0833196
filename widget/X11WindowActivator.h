#pragma once

#include "WindowActivator.h"

#include <memory>

struct xcb_connection_t;

namespace velmorra {

// Activation through the window manager, as a pager or task bar asks for it:
// a _NET_ACTIVE_WINDOW client message to the window's root window with the
// source indication "user action". A program that is not focused has no
// other way past a window manager's focus-stealing prevention.
class X11WindowActivator final : public WindowActivator {
public:
    explicit X11WindowActivator(xcb_connection_t *connection) : m_connection(connection) {}

    // The activator on this program's X11 connection, or none when it does
    // not run on X11.
    static std::unique_ptr<WindowActivator> forThisDesktop();

    // Does nothing when the window no longer exists.
    void activate(quint64 windowId) override;

private:
    xcb_connection_t *m_connection;
};

} // namespace velmorra

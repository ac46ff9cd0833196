/*
 * Brings another program's window forward with one client message, sent over an XCB connection
 * that the activator borrows and does not close. It asks for the message's atom and the window's
 * geometry, and sends only when both replies arrive.
 */
#include "X11WindowActivator.h"

#include <QGuiApplication>
#include <QtGui/qguiapplication_platform.h>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>

namespace velmorra {

namespace {
// EWMH source indication of a request made for the user, as a pager does.
constexpr uint32_t sourceUserAction = 2;
} // namespace

std::unique_ptr<WindowActivator> X11WindowActivator::forThisDesktop()
{
    // The native interface is null when Qt runs on another platform than X11, which ends in no
    // activator.
    const auto *x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (!x11 || !x11->connection())
        return nullptr;
    return std::make_unique<X11WindowActivator>(x11->connection());
}

void X11WindowActivator::activate(quint64 windowId)
{
    const auto window = xcb_window_t(windowId);
    // X11 ids have 32 bits, so an id that changes in the cast is refused: 0x100000001 would
    // otherwise address window 1.
    if (window == XCB_WINDOW_NONE || window != windowId)
        return;
    static const char name[] = "_NET_ACTIVE_WINDOW";
    // Both requests go out before either reply is awaited, which saves a round trip.
    const auto atomCookie = xcb_intern_atom(m_connection, 0, std::strlen(name), name);
    // The window's own root, which is also how a window that is gone shows.
    const auto geometryCookie = xcb_get_geometry(m_connection, window);
    xcb_generic_error_t *error = nullptr;
    xcb_intern_atom_reply_t *atom = xcb_intern_atom_reply(m_connection, atomCookie, &error);
    // XCB hands over errors and replies as malloc'ed memory for the caller to free; freeing null
    // does nothing, so success needs no branch.
    std::free(error);
    error = nullptr;
    xcb_get_geometry_reply_t *geometry = xcb_get_geometry_reply(m_connection, geometryCookie, &error);
    std::free(error);
    if (atom && geometry) {
        xcb_client_message_event_t event;
        std::memset(&event, 0, sizeof event);
        event.response_type = XCB_CLIENT_MESSAGE;
        event.format = 32;
        event.window = window;
        event.type = atom->atom;
        event.data.data32[0] = sourceUserAction;
        event.data.data32[1] = XCB_CURRENT_TIME;
        event.data.data32[2] = XCB_WINDOW_NONE;
        xcb_send_event(m_connection, 0, geometry->root,
                       XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                       reinterpret_cast<const char *>(&event));
        // Sending only queues the event in the connection's buffer; the flush pushes it out now.
        xcb_flush(m_connection);
    }
    std::free(atom);
    std::free(geometry);
}

} // namespace velmorra

/*
 * Runs the real widget window against a state file, and the X11 activator against a real display.
 * The widget tests write the file, let LiveStateWatcher pick it up and check where the view
 * stands, whether it is visible and which window a tap asks for, with a fake activator in place of
 * the desktop. The X11 tests listen on the root window over a second connection and read the
 * message a window manager would get; they are skipped on other platforms.
 */
#include "LiveStateWatcher.h"
#include "StateFile.h"
#include "LiveWidget.h"
#include "X11WindowActivator.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QWindow>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <memory>

using namespace velmorra;

namespace {

// Writes no "minimised" key, so the window counts as on screen. The closing braces of the window
// and of the whole object are adjacent, which a test below uses to insert that key.
QByteArray stateWithWindow(quint64 id, const QRect &geometry)
{
    return QStringLiteral(R"({"label":"Touche pour revenir","window":{"id":%1,"x":%2,"y":%3,"width":%4,"height":%5}})")
        .arg(id)
        .arg(geometry.x())
        .arg(geometry.y())
        .arg(geometry.width())
        .arg(geometry.height())
        .toUtf8();
}

class FakeActivator final : public WindowActivator {
public:
    void activate(quint64 windowId) override { asked.append(windowId); }
    QList<quint64> asked;
};

// A client of the display of its own that hears what is sent to the root
// window for the window manager, as a window manager would.
class RootListener {
public:
    // xcb_connect() returns a connection object even on failure, so errors are asked for
    // separately, and the destructor disconnects in both cases.
    RootListener() : m_connection(xcb_connect(nullptr, nullptr))
    {
        if (xcb_connection_has_error(m_connection))
            return;
        m_root = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data->root;
        // Several clients may select this mask on the root window, while substructure redirect
        // belongs to a single one, the window manager; so the listener can run beside a real one.
        const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(m_connection, m_root, XCB_CW_EVENT_MASK, &mask);
        static const char name[] = "_NET_ACTIVE_WINDOW";
        // Waiting for this reply also means the server has handled the event mask request sent
        // before it. The 0 lets the server create the atom if no client has used it yet.
        auto *atom = xcb_intern_atom_reply(m_connection, xcb_intern_atom(m_connection, 0, std::strlen(name), name), nullptr);
        m_activeWindow = atom ? atom->atom : XCB_ATOM_NONE;
        std::free(atom);
    }
    ~RootListener() { xcb_disconnect(m_connection); }

    bool ready() const { return !xcb_connection_has_error(m_connection) && m_activeWindow != XCB_ATOM_NONE; }
    xcb_connection_t *connection() const { return m_connection; }
    xcb_atom_t activeWindowAtom() const { return m_activeWindow; }

    // The next client message sent to the root window, or none by the
    // deadline; other events are passed over.
    std::optional<xcb_client_message_event_t> nextClientMessage(QDeadlineTimer deadline = QDeadlineTimer(5000))
    {
        while (!deadline.hasExpired()) {
            // The poll does not block and gives null when nothing is queued. Events are allocated
            // with malloc, hence free as the deleter.
            std::unique_ptr<xcb_generic_event_t, decltype(&std::free)> event(xcb_poll_for_event(m_connection),
                                                                             &std::free);
            if (!event) {
                QThread::msleep(5);
                continue;
            }
            // The top bit marks events sent by another client: client message 33 arrives as 161,
            // and the mask brings it back to 33. The event is copied out before it is freed.
            if ((event->response_type & 0x7f) == XCB_CLIENT_MESSAGE)
                return *reinterpret_cast<xcb_client_message_event_t *>(event.get());
        }
        return std::nullopt;
    }

private:
    xcb_connection_t *m_connection;
    xcb_window_t m_root = XCB_WINDOW_NONE;
    xcb_atom_t m_activeWindow = XCB_ATOM_NONE;
};

// What each X11 case needs: the listener, and the activator on this
// program's own connection.
struct X11Case {
    RootListener listener;
    std::unique_ptr<WindowActivator> activator = X11WindowActivator::forThisDesktop();
    // The activator pointer may be null, so it is checked here before a test calls through it.
    bool ready() const { return listener.ready() && activator; }
};

} // namespace

class TestLiveWidget : public QObject {
    Q_OBJECT

private slots:
    void aTapAsksForTheAppWindowOfTheState_data()
    {
        QTest::addColumn<QByteArray>("state");
        QTest::addColumn<QList<quint64>>("asked");
        QTest::newRow("a window") << stateWithWindow(0x400007, QRect(600, 100, 393, 852)) << QList<quint64>{0x400007};
        QTest::newRow("no window") << QByteArray(R"({"label":"Touche pour revenir"})") << QList<quint64>();
    }
    void aTapAsksForTheAppWindowOfTheState()
    {
        QFETCH(QByteArray, state);
        QFETCH(QList<quint64>, asked);
        QTemporaryDir dir;
        const QString path = dir.filePath("live-activity.json");
        writeStateFile(path, state);
        LiveStateWatcher watcher(path);
        FakeActivator activator;
        // Declared after the watcher and the activator it is given, so it is destroyed before
        // them.
        LiveWidget widget(watcher, &activator, {});
        QVERIFY(widget.load());
        QVERIFY(QTest::qWaitForWindowExposed(&widget.view()));
        // On the label of the lock-screen row.
        QTest::mouseClick(&widget.view(), Qt::LeftButton, {}, QPoint(200, widget.view().height() - 40));
        QCOMPARE(activator.asked, asked);
    }

    // Beside its window, never on it, and with it when it moves; on this
    // 1280 px wide screen a window at 600 leaves room only on its left.
    void theWidgetStandsBesideItsAppWindowAndFollowsIt()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("live-activity.json");
        // On the right the widget would end at 600 + 401 + 393 = 1394, past 1280, so it stands at
        // 600 - 401 = 199.
        writeStateFile(path, stateWithWindow(7, QRect(600, 100, 393, 852)));
        LiveStateWatcher watcher(path);
        LiveWidget widget(watcher, nullptr, {});
        QVERIFY(widget.load());
        QVERIFY(QTest::qWaitForWindowExposed(&widget.view()));
        QCOMPARE(widget.view().position(), QPoint(199, 100));

        writeStateFile(path, stateWithWindow(7, QRect(100, 120, 393, 852)));
        // The change arrives through the event loop, hence the wait. Now the right side has room:
        // 100 + 393 + 8 = 501.
        QTRY_COMPARE(widget.view().position(), QPoint(501, 120));
        QVERIFY(widget.view().isVisible());

        // No room beside a window that fills the screen: hidden, and shown
        // over where it was once it is minimised.
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        writeStateFile(path, stateWithWindow(7, screen));
        QTRY_VERIFY(!widget.view().isVisible());
        // Puts the key inside the window object, ahead of its closing brace.
        const QByteArray minimised = stateWithWindow(7, screen).replace("}}", R"(,"minimised":true}})");
        writeStateFile(path, minimised);
        QTRY_VERIFY(widget.view().isVisible());
        const QPoint topCentre(screen.x() + (screen.width() - widget.view().width()) / 2, screen.y() + 8);
        QCOMPARE(widget.view().position(), topCentre);

        // Without a window, at the top centre of the screen.
        writeStateFile(path, R"({"label":"Touche pour revenir"})");
        QTRY_COMPARE(widget.view().position(), topCentre);
        QVERIFY(widget.view().isVisible());

        QVERIFY(QFile::remove(path));
        QTRY_VERIFY(!widget.view().isVisible());
    }

    void theWindowManagerIsAskedToActivateTheWindow()
    {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            QSKIP("X11 only");
        X11Case x11;
        QVERIFY(x11.ready());
        QWindow app;
        // Gives the window a native id without showing it.
        app.create();

        x11.activator->activate(app.winId());
        const auto message = x11.listener.nextClientMessage();
        QVERIFY(message);
        QCOMPARE(message->type, x11.listener.activeWindowAtom());
        QCOMPARE(quint64(message->window), quint64(app.winId()));
        QCOMPARE(message->format, uint8_t(32));
        // In this message the first data word is the source indication, and 2 marks a request made
        // by direct user action.
        QCOMPARE(message->data.data32[0], uint32_t(2));
    }

    void aWindowThatIsGoneIsLeftAlone()
    {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            QSKIP("X11 only");
        X11Case x11;
        QVERIFY(x11.ready());
        xcb_connection_t *other = x11.listener.connection();
        const xcb_window_t gone = xcb_generate_id(other);
        const xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(other)).data;
        xcb_create_window(other, XCB_COPY_FROM_PARENT, gone, screen->root, 0, 0, 10, 10, 0,
                          XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, 0, nullptr);
        xcb_destroy_window(other, gone);
        // Requests on two connections have no order between them. Waiting for this reply ensures
        // the server has destroyed the window before the activator, on the other connection, is
        // asked for it.
        std::free(xcb_get_input_focus_reply(other, xcb_get_input_focus(other), nullptr));
        QWindow app;
        app.create();

        x11.activator->activate(gone);
        // The live window is asked for second, so the test need not wait out the deadline to show
        // that nothing was sent for the first.
        x11.activator->activate(app.winId());
        // Messages arrive in order: the first one heard is for the live window.
        const auto message = x11.listener.nextClientMessage();
        QVERIFY(message);
        QCOMPARE(quint64(message->window), quint64(app.winId()));
    }
};

QTEST_MAIN(TestLiveWidget)
#include "tst_livewidget.moc"

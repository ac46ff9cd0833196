/*
 * Drives the running app to one screen and prints timings on standard output. A poll waits for the
 * hub and, where needed, the games store; once the screen is reached it stops, and the frame count
 * begins. The tour is a chain of single-shot timers on the GUI thread: tour opens the tabs one by
 * one, then scrollPage, turn, settle and report handle each page down and up, with a Pass carried
 * by value from call to call. The render thread adds only to the frame count and the swap times,
 * which is why one is atomic and the other locked.
 */
#include "BenchScreen.h"

#include "games/GamesStore.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QQuickItem>
#include <QQuickView>
#include <QWheelEvent>
#include <QtMath>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <utility>

namespace velmorra {

namespace {

constexpr int SettleMs = 5000;
// A name's position is the number written to the store's tab property, so the order matters:
// messages is 2.
const QStringList tabs{QStringLiteral("play"), QStringLiteral("friends"), QStringLiteral("messages"),
                       QStringLiteral("ranking"), QStringLiteral("profile")};
// Play comes last, so a tour that begins on play changes tab at every step.
const QStringList tourTabs{QStringLiteral("friends"), QStringLiteral("messages"), QStringLiteral("ranking"),
                           QStringLiteral("profile"), QStringLiteral("play")};
// The pages whose wheel the tour turns: their tab and their flickable.
const QList<QPair<QString, QString>> scrolledPages{{QStringLiteral("play"), QStringLiteral("homeScroll")},
                                                    {QStringLiteral("friends"), QStringLiteral("friendsScroll")},
                                                    {QStringLiteral("messages"), QStringLiteral("messagesScroll")}};
constexpr int TopMs = 1000;
// A person turning the wheel without haste: 12.5 notches a second.
constexpr int NotchMs = 80;
// Bounds one way over a page that never reports its end: 600 notches of 80 ms are 48 seconds.
constexpr int MaxNotches = 600;
constexpr int PollMs = 50;
// With PollMs, waits at most 60 x 50 ms = 3 s for a page to stop gliding.
constexpr int SettlePolls = 60;
constexpr int PauseMs = 1000;

// The visible item of that name under `from`, made by a view or a stack too.
QQuickItem *shown(QQuickItem *from, const QString &objectName)
{
    if (from->objectName() == objectName && from->isVisible())
        return from;
    // Goes depth first through the visual children, also below an item that has the name but is
    // hidden, so a second, visible one is still found.
    for (auto *child : from->childItems()) {
        if (auto *found = shown(child, objectName))
            return found;
    }
    return nullptr;
}

// "bench tap <what> <epoch s>": when the app was taken to a tab or the wheel
// began to turn, on the wall clock that bench/avatar-proxy.py logs on.
void markTap(const QString &what)
{
    std::printf("bench tap %s %.3f\n", qPrintable(what), QDateTime::currentMSecsSinceEpoch() / 1000.0);
    // Output to a pipe is buffered in blocks; the flush lets a reading script see the line at
    // once.
    std::fflush(stdout);
}

} // namespace

void BenchScreen::startFromEnvironment(QQuickView &view)
{
    const QString screen = qEnvironmentVariable("VELMORRA_BENCH_SCREEN");
    if (!screen.isEmpty())
        new BenchScreen(view, screen);
}

// The view is the parent and deletes this object, so nobody keeps the pointer made in
// startFromEnvironment.
BenchScreen::BenchScreen(QQuickView &view, const QString &screen) : QObject(&view), m_view(view), m_screen(screen)
{
    connect(&m_poll, &QTimer::timeout, this, &BenchScreen::step);
    m_poll.start(100);
}

QObject *BenchScreen::named(const QString &objectName) const
{
    // Null until the view has loaded its root, which step() takes as not ready yet.
    QQuickItem *root = m_view.rootObject();
    return root ? root->findChild<QObject *>(objectName) : nullptr;
}

// Runs every 100 ms and returns early until what it needs exists, so everything before the poll
// stops may run many times, and m_opened keeps the universe from being opened again.
void BenchScreen::step()
{
    // The hub, once the splash has gone.
    QObject *splash = named(QStringLiteral("splashLoader"));
    QObject *hubLoader = named(QStringLiteral("hubLoader"));
    QObject *hub = hubLoader ? hubLoader->property("item").value<QObject *>() : nullptr;
    // A missing splash loader also means waiting: the scene may not be loaded yet.
    if (!hub || !splash || splash->property("active").toBool())
        return;
    if (m_screen == QLatin1String("back")) {
        // The universe's home shown a while, then left the way its back
        // button leaves it; the screen is the hub once the universe is gone.
        if (!m_opened) {
            hub->setProperty("selected", QStringLiteral("games"));
            m_opened = true;
            QTimer::singleShot(SettleMs, this, [hub] { QMetaObject::invokeMethod(hub, "returnHome"); });
        }
        QObject *universe = named(QStringLiteral("universeScreen"));
        // These tests cannot pass while the selection is still games, so the poll goes on through
        // the 5 s on show and until the universe is gone.
        if (hub->property("selected").toString().isEmpty() && universe && !universe->property("active").toBool()
            && named(QStringLiteral("gamesLoader")) == nullptr)
            m_poll.stop();
        else
            return;
    } else if (m_screen != QLatin1String("hub")) {
        if (!m_opened) {
            hub->setProperty("selected", QStringLiteral("games"));
            m_opened = true;
        }
        QObject *games = named(QStringLiteral("gamesLoader"));
        QObject *view = games ? games->property("item").value<QObject *>() : nullptr;
        auto *store = view ? qobject_cast<GamesStore *>(view->property("store").value<QObject *>()) : nullptr;
        // The loader may need several polls before its item and the store exist.
        if (!store)
            return;
        const auto tab = tabs.indexOf(m_screen);
        // The tour begins 5 s later, when the code below has long started m_clock and the frame
        // count that it reads.
        if (m_screen == QLatin1String("tour"))
            QTimer::singleShot(SettleMs, this, [this, store] { tour(store, 0); });
        else if (tab >= 0) {
            // Marked before the property is set, so the work of changing tab falls after the
            // printed time.
            markTap(m_screen);
            store->setProperty("tab", int(tab));
        }
        else if (m_screen == QLatin1String("notifications"))
            store->setSheet(GamesSheet::of(GamesSheet::Kind::notifications));
        else if (m_screen == QLatin1String("hidden"))
            m_view.hide();
        else if (m_screen == QLatin1String("minimised"))
            m_view.showMinimized();
        else
            qFatal("bench screen: no screen named %s", qPrintable(m_screen));
    }
    // From here on the code runs once: a second run would connect the frame counter twice.
    m_poll.stop();
    std::printf("bench screen %s\n", qPrintable(m_screen));
    std::fflush(stdout);
    // Started before the connection below, whose handler reads it on the render thread.
    m_clock.start();
    // The window swaps from its render thread.
    connect(&m_view, &QQuickWindow::frameSwapped, this, [this] {
        ++m_frames;
        QMutexLocker lock(&m_swapsLock);
        m_swaps.append(m_clock.nsecsElapsed());
    }, Qt::DirectConnection);
    connect(&m_report, &QTimer::timeout, this, [this] {
        std::printf("bench frames %lld\n", qint64(m_frames));
        std::fflush(stdout);
    });
    m_report.start(1000);
}

// Opens one tab, waits for a frame, rests 5 s and calls itself with the next step; after the last
// tab it goes on to the wheel.
void BenchScreen::tour(QObject *store, int step)
{
    if (step == tourTabs.size()) {
        scrollPage(store, 0);
        return;
    }
    // Read before the tab changes, so that a frame swapped during the change also ends the wait.
    const qint64 framesBefore = m_frames;
    const qint64 start = m_clock.elapsed();
    markTap(tourTabs.at(step));
    store->setProperty("tab", int(tabs.indexOf(tourTabs.at(step))));
    // The first frame drawn after the change: the tab on screen.
    auto *waiting = new QTimer(this);
    connect(waiting, &QTimer::timeout, this, [=, this] {
        if (m_frames == framesBefore)
            return;
        // The timer is the sender of the signal being handled, so its deletion is left to the
        // event loop.
        waiting->deleteLater();
        std::printf("bench open %s %lld\n", qPrintable(tourTabs.at(step)), m_clock.elapsed() - start);
        std::fflush(stdout);
        QTimer::singleShot(SettleMs, this, [this, store, step] { tour(store, step + 1); });
    });
    // The check runs on this thread, so time in which the thread is busy counts in the printed
    // figure.
    waiting->start(1);
}

void BenchScreen::scrollPage(QObject *store, int page)
{
    if (page == scrolledPages.size()) {
        std::printf("bench tour done\n");
        std::fflush(stdout);
        return;
    }
    const auto &[tab, name] = scrolledPages.at(page);
    markTap(tab);
    store->setProperty("tab", int(tabs.indexOf(tab)));
    // Gives the tab a second to show its page before the flickable is looked up by name; one still
    // missing then ends the program.
    QTimer::singleShot(TopMs, this, [=, this] {
        auto *flickable = shown(m_view.contentItem(), name);
        if (!flickable)
            qFatal("bench tour: no %s", qPrintable(name));
        // The top of a flickable's content is originY, which need not be 0, as in a list view.
        flickable->setProperty("contentY", flickable->property("originY"));
        QTimer::singleShot(SettleMs, this, [=, this] { turn(store, begun(page, -1, flickable)); });
    });
}

BenchScreen::Pass BenchScreen::begun(int page, int direction, QQuickItem *flickable) const
{
    markTap(scrolledPages.at(page).first + (direction < 0 ? QStringLiteral("-down") : QStringLiteral("-up")));
    // Both times come from m_clock: milliseconds for the notch timetable, nanoseconds to compare
    // with m_swaps.
    return {page, direction, flickable, 0, m_clock.elapsed(), m_clock.nsecsElapsed(),
            flickable->property("contentY").toReal(), std::clock()};
}

// Sends the notches due by now, then comes back for the next one, until the page's end or
// MaxNotches hands over to settle(). The copy of pass keeps the count between calls.
void BenchScreen::turn(QObject *store, Pass pass)
{
    // The notches fall on a fixed timetable: those that fell while the
    // thread was busy come at once, with their own times, as the window
    // system queues a person's.
    const qint64 due = (m_clock.elapsed() - pass.startMs) / NotchMs + 1;
    const char *end = pass.direction < 0 ? "atYEnd" : "atYBeginning";
    // 250 ms in, 250 / 80 + 1 = 4 notches are due, those of 0, 80, 160 and 240 ms; with two
    // already sent, the loop sends two.
    while (pass.notches < due && pass.notches < MaxNotches && !pass.flickable->property(end).toBool()) {
        const QPointF at(m_view.width() / 2.0, m_view.height() / 2.0);
        // Qt gives wheel angles in eighths of a degree: 120 is the 15 degrees of a common notch,
        // and a negative angle moves down the page.
        QWheelEvent wheel(at, m_view.mapToGlobal(at), QPoint(), QPoint(0, 120 * pass.direction), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        // A flickable measures the wheel's speed on the events' times; one
        // without a time counts as simultaneous with the one before, and is
        // dropped.
        wheel.setTimestamp(ulong(pass.startMs + pass.notches * NotchMs));
        QCoreApplication::sendEvent(&m_view, &wheel);
        ++pass.notches;
    }
    if (pass.notches < MaxNotches && !pass.flickable->property(end).toBool()) {
        // After 4 notches at 250 ms the next falls at 320, so the wait is 70 ms; a notch already
        // late gets 0.
        const qint64 next = pass.startMs + pass.notches * NotchMs - m_clock.elapsed();
        QTimer::singleShot(qMax<qint64>(0, next), this, [=, this] { turn(store, pass); });
        return;
    }
    settle(store, pass, 0);
}

void BenchScreen::settle(QObject *store, Pass pass, int polls)
{
    // The page glides on after the last notch, and stops at its end.
    if (pass.flickable->property("moving").toBool() && polls < SettlePolls) {
        QTimer::singleShot(PollMs, this, [=, this] { settle(store, pass, polls + 1); });
        return;
    }
    report(pass);
    // The way up starts from where the way down stopped, on the same flickable; after it comes the
    // next page.
    if (pass.direction < 0)
        QTimer::singleShot(PauseMs, this, [=, this] { turn(store, begun(pass.page, 1, pass.flickable)); });
    else
        scrollPage(store, pass.page + 1);
}

void BenchScreen::report(const Pass &pass)
{
    // Taken after the glide, so the printed duration covers it, with up to one more poll of
    // waiting.
    const qint64 endNs = m_clock.nsecsElapsed();
    QList<qint64> swaps;
    {
        // Held only while the pass's swaps are copied; the sorting comes after, so the render
        // thread is not kept waiting for it.
        QMutexLocker lock(&m_swapsLock);
        for (const qint64 at : std::as_const(m_swaps)) {
            // The list has grown since the screen was reached, so earlier swaps are left out.
            if (at >= pass.startNs)
                swaps.append(at);
        }
    }
    QList<double> gaps;
    // Swaps give one gap fewer than their number; with none or one there is no gap, and the gap
    // figures print as 0.
    for (qsizetype i = 1; i < swaps.size(); ++i)
        gaps.append((swaps.at(i) - swaps.at(i - 1)) / 1e6);
    std::sort(gaps.begin(), gaps.end());
    // The nearest rank.
    const auto at = [&](double p) {
        // Of 10 gaps, 0.5 gives ceil(5) - 1 = 4, the fifth smallest, and 0.95 gives ceil(9.5) - 1
        // = 9, the largest.
        return gaps.isEmpty() ? 0.0 : gaps.at(qMax<qsizetype>(0, qCeil(p * gaps.size()) - 1));
    };
    const auto over = std::count_if(gaps.cbegin(), gaps.cend(), [](double gap) { return gap > 50; });
    // The farthest the page can move: content 2400 high in a flickable of 800 has a run of 1600.
    const qreal run = pass.flickable->property("contentHeight").toReal() - pass.flickable->height();
    // std::clock() counts the CPU time of all the process's threads, rendering included, so the
    // last figure can exceed the elapsed time.
    std::printf("bench scroll %s %s %d %lld %.0f %.0f %lld %.1f %.1f %.1f %lld %.0f\n",
                qPrintable(scrolledPages.at(pass.page).first), pass.direction < 0 ? "down" : "up", pass.notches,
                (endNs - pass.startNs) / 1'000'000,
                qAbs(pass.flickable->property("contentY").toReal() - pass.yBefore), run, qint64(swaps.size()),
                at(0.5), at(0.95), gaps.isEmpty() ? 0.0 : gaps.last(), qint64(over),
                (std::clock() - pass.cpuBefore) * 1000.0 / CLOCKS_PER_SEC);
    std::fflush(stdout);
}

} // namespace velmorra

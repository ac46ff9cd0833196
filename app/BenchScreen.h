#pragma once

#include <QElapsedTimer>
#include <QList>
#include <QMutex>
#include <QObject>
#include <QString>
#include <QTimer>

#include <atomic>
#include <ctime>

class QQuickItem;
class QQuickView;

namespace velmorra {

// Bench-only (bench/app-idle.sh): takes the app, once the hub is on screen,
// to the screen that VELMORRA_BENCH_SCREEN names, then prints
// "bench screen <name>", after "bench tap <name> <epoch s>", the wall time
// at which it took the app to a tab. Screens: hub, play, friends, messages, ranking,
// profile (the games universe's tabs), notifications (the play tab under the
// notifications sheet), hidden and minimised (the play tab, then the window
// hidden or minimised), back (the universe's home for 5 s, then the hub again
// once the universe has gone). From then on it prints "bench frames <n>", the
// frames drawn so far, once a second. The screen "tour" (bench/crowded-account.sh)
// starts on the play tab, then opens each tab in turn and prints
// "bench open <tab> <ms>", the time until the window has drawn it; each
// tab taken to, and each turn of the wheel, is marked by a "bench tap" line
// first ("<tab>-down", "<tab>-up" for the wheel). Then, on
// the play, friends and messages tabs, the wheel turns as a person turns
// it, a notch at a time, from the top of the page to its end and back up;
// each way prints "bench scroll <tab> <down|up> <notches> <ms> <px>
// <page px> <frames> <gap p50> <gap p95> <gap max> <gaps over 50 ms>
// <cpu ms>": the distance moved out of the page's whole run, the frames
// drawn while the page moved, the gaps between them in ms and the process's
// CPU time. Last, "bench tour done".
class BenchScreen : public QObject {
public:
    // Does nothing when the variable is not set.
    static void startFromEnvironment(QQuickView &view);

private:
    // One way of the wheel over a page.
    struct Pass {
        int page = 0;
        int direction = 0; // -1 down the page, +1 back up, as the wheel's angle
        QQuickItem *flickable = nullptr;
        int notches = 0;
        qint64 startMs = 0;
        qint64 startNs = 0;
        qreal yBefore = 0;
        std::clock_t cpuBefore = 0;
    };

    BenchScreen(QQuickView &view, const QString &screen);
    void step();
    QObject *named(const QString &objectName) const;
    void tour(QObject *store, int step);
    void scrollPage(QObject *store, int page);
    Pass begun(int page, int direction, QQuickItem *flickable) const;
    void turn(QObject *store, Pass pass);
    void settle(QObject *store, Pass pass, int polls);
    void report(const Pass &pass);

    QQuickView &m_view;
    QString m_screen;
    QTimer m_poll;
    bool m_opened = false;
    QTimer m_report;
    std::atomic<qint64> m_frames = 0;
    QElapsedTimer m_clock;
    // When each frame reached the screen, on m_clock, in ns.
    QMutex m_swapsLock;
    QList<qint64> m_swaps;
};

} // namespace velmorra

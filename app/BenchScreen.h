#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QTimer>

#include <atomic>

class QQuickItem;
class QQuickView;

namespace velmorra {

// Bench-only (bench/app-idle.sh): takes the app, once the hub is on screen,
// to the screen that VELMORRA_BENCH_SCREEN names, then prints
// "bench screen <name>". Screens: hub, play, friends, messages, ranking,
// profile (the games universe's tabs), notifications (the play tab under the
// notifications sheet), hidden and minimised (the play tab, then the window
// hidden or minimised). From then on it prints "bench frames <n>", the
// frames drawn so far, once a second. The screen "tour" (bench/crowded-account.sh)
// starts on the play tab, then opens each tab in turn and prints
// "bench open <tab> <ms>", the time until the window has drawn it, then
// turns the wheel 30 notches over the friends list and prints
// "bench scroll <frames> <ms> <px>": frames drawn, time and distance moved,
// then "bench tour done".
class BenchScreen : public QObject {
public:
    // Does nothing when the variable is not set.
    static void startFromEnvironment(QQuickView &view);

private:
    BenchScreen(QQuickView &view, const QString &screen);
    void step();
    QObject *named(const QString &objectName) const;
    void tour(QObject *store, int step);
    void scroll(QQuickItem *page, int notch, qint64 framesBefore, qreal yBefore, qint64 start);

    QQuickView &m_view;
    QString m_screen;
    QTimer m_poll;
    bool m_opened = false;
    QTimer m_report;
    std::atomic<qint64> m_frames = 0;
    QElapsedTimer m_clock;
};

} // namespace velmorra

#pragma once

#include <QObject>
#include <QString>
#include <QTimer>

#include <atomic>

class QQuickView;

namespace velmorra {

// Bench-only (bench/app-idle.sh): takes the app, once the hub is on screen,
// to the screen that VELMORRA_BENCH_SCREEN names, then prints
// "bench screen <name>". Screens: hub, play, friends, messages, ranking,
// profile (the games universe's tabs), notifications (the play tab under the
// notifications sheet), hidden and minimised (the play tab, then the window
// hidden or minimised). From then on it prints "bench frames <n>", the
// frames drawn so far, once a second.
class BenchScreen : public QObject {
public:
    // Does nothing when the variable is not set.
    static void startFromEnvironment(QQuickView &view);

private:
    BenchScreen(QQuickView &view, const QString &screen);
    void step();
    QObject *named(const QString &objectName) const;

    QQuickView &m_view;
    QString m_screen;
    QTimer m_poll;
    bool m_opened = false;
    QTimer m_report;
    std::atomic<qint64> m_frames = 0;
};

} // namespace velmorra

#pragma once

#include "core/TestClock.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QQuickView>
#include <QTimer>

#include <functional>

// Shows `view` and runs the event loop with `clock` stepped every 4 ms to
// `speed` times the time on `wall` (started here), after `begin`, until a
// second after `over` first holds: the result view's entrance plays out.
inline void playAtSpeed(QQuickView &view, velmorra::TestClock &clock, QElapsedTimer &wall, int speed,
                        const std::function<bool()> &over, const std::function<void()> &begin = {})
{
    QTimer step;
    qint64 stepped = 0;
    qint64 finishedAt = -1;
    QObject::connect(&step, &QTimer::timeout, &view, [&] {
        const qint64 due = wall.elapsed() * speed;
        clock.advance(due - stepped);
        stepped = due;
        if (finishedAt < 0 && over())
            finishedAt = wall.elapsed();
        if (finishedAt >= 0 && wall.elapsed() - finishedAt > 1000)
            QCoreApplication::quit();
    });
    view.show();
    wall.start();
    step.start(4);
    if (begin)
        begin();
    QCoreApplication::exec();
}

/*
 * Two handlers on the window's signals stamp each frame against a shared timer and append to two
 * lists, which print() later sorts and summarises. Being direct connections, they run on the
 * thread that emits, the render thread under a threaded render loop. The lists have no lock, so
 * they are for reading once drawing has stopped.
 */
#pragma once

#include <QElapsedTimer>
#include <QList>
#include <QQuickWindow>

#include <algorithm>
#include <cstdio>

// Records, on `window`, the interval between two frames on screen and each
// frame's work from the start of its synchronisation to its swap, measured
// on `wall`, and prints both as percentiles.
class FrameTimes {
public:
    // The handlers keep `this` and a reference to `wall`, so both must outlive the window's last
    // frame.
    FrameTimes(QQuickWindow &window, const QElapsedTimer &wall)
    {
        QObject::connect(&window, &QQuickWindow::beforeSynchronizing, &window,
                         [this, &wall] { m_syncStart = wall.nsecsElapsed(); }, Qt::DirectConnection);
        QObject::connect(&window, &QQuickWindow::frameSwapped, &window, [this, &wall] {
            const qint64 now = wall.nsecsElapsed();
            m_renders.append((now - m_syncStart) / 1e6);
            // The first swap has no predecessor: three frames give three work times but two
            // intervals.
            if (m_lastSwap >= 0)
                m_intervals.append((now - m_lastSwap) / 1e6);
            m_lastSwap = now;
        }, Qt::DirectConnection);
    }

    qint64 frames() const { return m_renders.size(); }

    void print() const
    {
        printPercentiles("frame interval", m_intervals);
        printPercentiles("frame work (sync to swap)", m_renders);
    }

private:
    // Takes a copy, so sorting leaves the recorded order alone.
    static void printPercentiles(const char *what, QList<double> samples)
    {
        if (samples.isEmpty()) {
            std::printf("%s: no frame\n", what);
            return;
        }
        std::sort(samples.begin(), samples.end());
        // Picks the sample at index p * size, rounded down, without interpolating: with 10 samples
        // p50 reads index 5, while p90 and p99 both read index 9, the maximum.
        const auto at = [&](double p) { return samples.at(qMin(samples.size() - 1, qsizetype(p * samples.size()))); };
        std::printf("%s (ms): p50 %.2f  p90 %.2f  p99 %.2f  max %.2f\n", what, at(0.5), at(0.9), at(0.99),
                    samples.last());
    }

    QList<double> m_intervals;
    QList<double> m_renders;
    qint64 m_lastSwap = -1;
    qint64 m_syncStart = 0;
};

/*
 * Samples the process's memory and QObject count, prints one table row per step and keeps the rows
 * of each evening for a closing comparison. A caller builds one Report, calls evening() before the
 * steps of each evening, line() after each step and printEvenings() at the end; atEnd() may come
 * before a line() to fill its extra column. Each row is measured against the one before it. Two
 * environment variables and the class line count add more detail to each row.
 */
#pragma once

// What the evening bench prints: the process's memory and live QObjects
// after each step, and at the end every later evening beside the first.

#include "LiveObjects.h"

#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QList>
#include <QPair>
#include <QString>

#include <malloc.h>

#include <cstdio>

struct Memory {
    qint64 rssKiB = 0;
    qint64 pssKiB = 0;
    qint64 heapKiB = 0;
    qsizetype objects = 0;
};

// Figures that cannot be read stay 0. A line such as "Rss:   2048 kB" is squeezed to three fields,
// of which the second gives 2048.
inline Memory memoryNow()
{
    Memory m;
    QFile rollup(QStringLiteral("/proc/self/smaps_rollup"));
    if (rollup.open(QIODevice::ReadOnly)) {
        for (const auto &line : rollup.readAll().split('\n')) {
            const auto fields = line.simplified().split(' ');
            if (fields.size() >= 2 && fields.at(0) == "Rss:")
                m.rssKiB = fields.at(1).toLongLong();
            else if (fields.size() >= 2 && fields.at(0) == "Pss:")
                m.pssKiB = fields.at(1).toLongLong();
        }
    }
    // Bytes in use in the allocator's arenas plus those in blocks it mapped on their own. Memory
    // it holds free is not in the sum, so Rss can stay high while this falls.
    const auto info = mallinfo2();
    m.heapKiB = qint64((info.uordblks + info.hblkhd) / 1024);
    m.objects = LiveObjects::count();
    return m;
}

class Report {
public:
    explicit Report(int classLines) : m_classLines(classLines)
    {
        // The column widths match those of the format in line(); change them together.
        std::printf("%-16s %9s %9s %9s %9s %9s %12s %7s\n", "after", "Rss MiB", "Pss MiB", "heap MiB", "QObjects",
                    "dRss MiB", "at end MiB", "took s");
        m_since.start();
    }

    // Rss while the match's last screen is still shown.
    void atEnd() { m_atEndKiB = memoryNow().rssKiB; }

    // Lines from here on belong to evening `n`.
    void evening(int n)
    {
        m_evening = n;
        // Evenings count from 1 and evening n is kept at index n - 1. They should come in rising
        // order, as resizing to a smaller n drops the later ones.
        m_evenings.resize(n);
        std::printf("-- evening %d\n", n);
    }

    Memory line(const QString &what)
    {
        // Sampled before the work below, so that this row does not include what its own class
        // counts and file copies allocate.
        const Memory m = memoryNow();
        // Zero for the first row, which has none before it. From 204800 to 215040 KiB the column
        // shows +10.0.
        const double delta = m_last.rssKiB ? (m.rssKiB - m_last.rssKiB) / 1024.0 : 0;
        std::printf("%-16s %9.1f %9.1f %9.1f %9lld %+9.1f %12s %7.0f\n", qPrintable(what), m.rssKiB / 1024.0,
                    m.pssKiB / 1024.0, m.heapKiB / 1024.0, static_cast<long long>(m.objects), delta,
                    m_atEndKiB ? qPrintable(QString::number(m_atEndKiB / 1024.0, 'f', 1)) : "",
                    m_since.restart() / 1000.0);
        // Used up by this row, so the next one leaves the column empty unless atEnd() is called
        // again. The stopwatch was restarted in the call above, so the extra output below counts
        // towards the next row's time.
        m_atEndKiB = 0;
        if (m_classLines > 0) {
            const auto classes = LiveObjects::byClass();
            if (!m_classes.isEmpty())
                LiveObjects::printGrowth(m_classes, classes, m_classLines);
            m_classes = classes;
            // The first counts are kept as a fixed baseline, while m_classes moves on with each
            // row. The text "hub after" must match the caller's step name exactly for the
            // comparison to be printed.
            if (m_first.isEmpty())
                m_first = classes;
            else if (what == QLatin1String("hub after")) {
                std::printf("    beside the first line:\n");
                LiveObjects::printGrowth(m_first, classes, m_classLines);
            }
        }
        if (const auto folder = qEnvironmentVariable("VELMORRA_BENCH_SMAPS"); !folder.isEmpty()) {
            QFile smaps(QStringLiteral("/proc/self/smaps"));
            // The number keeps the files in step order: the third step, "hub after", gives "03 hub
            // after.smaps" and "03 hub after.malloc.xml". The folder is not created here, and
            // without it the files are skipped silently.
            const QString stem = QStringLiteral("%1/%2 %3").arg(folder).arg(++m_lines, 2, 10, QLatin1Char('0')).arg(what);
            QFile copy(stem + QStringLiteral(".smaps"));
            if (smaps.open(QIODevice::ReadOnly) && copy.open(QIODevice::WriteOnly))
                copy.write(smaps.readAll());
            // The allocator's own account, heap by heap: what it holds free
            // between blocks in use is what a trim cannot give back.
            if (FILE *arenas = std::fopen(QFile::encodeName(stem + QStringLiteral(".malloc.xml")).constData(), "w")) {
                malloc_info(0, arenas);
                std::fclose(arenas);
            }
        }
        if (const auto traced = qEnvironmentVariable("VELMORRA_BENCH_TRACE"); !traced.isEmpty())
            LiveObjects::printChains(traced);
        // Output to a file or pipe is held in a buffer, so without this a crash in a later step
        // could lose the finished rows.
        std::fflush(stdout);
        m_last = m;
        // Rows printed before the first evening() belong to no evening and are not kept.
        if (m_evening > 0)
            m_evenings[m_evening - 1].append({what, m});
        return m;
    }

    // Signs are always printed, and a negative figure means `now` is smaller: 102400 KiB against
    // 112640 gives -10.0 MiB.
    static void difference(const char *what, const Memory &now, const Memory &before)
    {
        std::printf("%s: Rss %+.1f MiB, Pss %+.1f MiB, heap %+.1f MiB, QObjects %+lld\n", what,
                    (now.rssKiB - before.rssKiB) / 1024.0, (now.pssKiB - before.pssKiB) / 1024.0,
                    (now.heapKiB - before.heapKiB) / 1024.0, static_cast<long long>(now.objects - before.objects));
        std::fflush(stdout);
    }

    // Every later evening's lines beside the first's: Rss and QObjects, and
    // the difference.
    void printEvenings() const
    {
        if (m_evenings.size() < 2)
            return;
        for (qsizetype n = 1; n < m_evenings.size(); ++n) {
            std::printf("evening %lld beside evening 1:\n%-16s %9s %9s %9s %9s %9s %9s\n", static_cast<long long>(n + 1),
                        "after", "Rss 1", QStringLiteral("Rss %1").arg(n + 1).toLatin1().constData(), "dRss MiB",
                        "QObj 1", QStringLiteral("QObj %1").arg(n + 1).toLatin1().constData(), "dQObj");
            const auto &first = m_evenings.first();
            const auto &later = m_evenings.at(n);
            // Rows are paired by position and labelled from the first evening, so the evenings
            // must run the same steps in the same order. If one has fewer rows, the surplus of the
            // other is left out.
            for (qsizetype i = 0; i < qMin(first.size(), later.size()); ++i) {
                const Memory &a = first.at(i).second;
                const Memory &b = later.at(i).second;
                std::printf("%-16s %9.1f %9.1f %+9.1f %9lld %9lld %+9lld\n", qPrintable(first.at(i).first),
                            a.rssKiB / 1024.0, b.rssKiB / 1024.0, (b.rssKiB - a.rssKiB) / 1024.0,
                            static_cast<long long>(a.objects), static_cast<long long>(b.objects),
                            static_cast<long long>(b.objects - a.objects));
            }
        }
        std::fflush(stdout);
    }

private:
    int m_classLines;
    // Real time since the line before.
    QElapsedTimer m_since;
    Memory m_last;
    qint64 m_atEndKiB = 0;
    QHash<QString, int> m_classes;
    int m_lines = 0;
    // The classes at the first line, the hub before any evening.
    QHash<QString, int> m_first;
    int m_evening = 0;
    QList<QList<QPair<QString, Memory>>> m_evenings;
};

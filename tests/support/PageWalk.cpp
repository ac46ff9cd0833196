/*
 * Scrolls a page step by step and gathers its length, row positions and layout faults into one
 * PageWalk. Each step moves the content, draws it, then measures, because reading before the draw
 * could see the layout of the previous step.
 */
#include "PageWalk.h"

#include "ScreenTest.h"

#include <QQuickItem>

#include <algorithm>
#include <cmath>

PageWalk walkPage(ScreenTest &screen, QQuickItem *scroll, const QStringList &rowNames,
                  const std::function<void(QQuickItem *, qreal, QStringList &)> &check)
{
    auto *content = scroll->property("contentItem").value<QQuickItem *>();
    screen.view().grabWindow();
    const qreal length = scroll->property("contentHeight").toReal();
    PageWalk walk{length, length, {}, {}};
    // The bound is the length read before the walk, so later changes to it do not alter the number
    // of steps. With length 900 and height 300, y runs 0, 100, up to 900. The height must be above
    // zero for y to advance.
    for (qreal y = 0; y <= length; y += scroll->height() / 3) {
        scroll->setProperty("contentY", y);
        screen.view().grabWindow();
        const qreal shown = scroll->property("contentHeight").toReal();
        walk.shortest = std::min(walk.shortest, shown);
        walk.longest = std::max(walk.longest, shown);
        QList<QPair<qreal, qreal>> rows;
        for (const auto &name : rowNames) {
            auto *row = screen.find<QQuickItem>(name);
            if (!row || !row->isVisible())
                continue;
            const QPair<qreal, qreal> at{row->mapToItem(content, QPointF(0, 0)).y(), row->height()};
            const auto was = walk.placed.constFind(name);
            // Positions are relative to the content item, so scrolling alone does not change them;
            // half a pixel of rounding is tolerated.
            if (was != walk.placed.cend() && std::abs(was->first - at.first) > 0.5)
                walk.faults.append(QStringLiteral("%1 at %2, then %3").arg(name).arg(was->first).arg(at.first));
            if (check)
                check(row, at.second, walk.faults);
            walk.placed.insert(name, at);
            rows.append(at);
        }
        std::sort(rows.begin(), rows.end());
        for (qsizetype i = 1; i < rows.size(); ++i) {
            // A row at 0 with height 40 puts the next at 41; 41.4 passes, 42 is a fault.
            if (std::abs(rows.at(i).first - (rows.at(i - 1).first + rows.at(i - 1).second + 1)) > 0.5)
                walk.faults.append(QStringLiteral("rows at %1 and %2").arg(rows.at(i - 1).first).arg(rows.at(i).first));
        }
    }
    return walk;
}

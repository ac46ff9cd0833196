#pragma once

#include <QHash>
#include <QPair>
#include <QStringList>

#include <functional>

class QQuickItem;
class ScreenTest;

// What a page showed while it was scrolled from its top to its end: its
// shortest and longest length along the way, where each row stood along
// the page (its top and its height), and the faults seen: a row met at two
// places, or rows not one under the other with 1 px between them.
struct PageWalk {
    qreal shortest = 0;
    qreal longest = 0;
    QHash<QString, QPair<qreal, qreal>> placed;
    QStringList faults;
};

// Scrolls `scroll` a third of its height at a time, drawing each step, and
// looks at the rows of these names that are shown; `check` may add faults of
// its own about each row, given the height it was laid out at.
PageWalk walkPage(ScreenTest &screen, QQuickItem *scroll, const QStringList &rowNames,
                  const std::function<void(QQuickItem *row, qreal height, QStringList &faults)> &check = {});

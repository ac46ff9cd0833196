#include "LivePlacement.h"

#include <algorithm>

namespace velmorra {

namespace {
// Space between the widget and what it stands by: its app's window's side,
// or the top edge it hangs from.
constexpr int gap = 8;

// `start` moved so that [start, start + length) lies within [low, high);
// at `low` when it cannot fit.
int clampInto(int start, int length, int low, int high)
{
    return std::max(low, std::min(start, high - length));
}

// Centred on `area`, hanging from its top edge, kept inside `screen`.
QPoint topCentre(QSize widget, const QRect &area, const QRect &screen)
{
    const int x = area.x() + (area.width() - widget.width()) / 2;
    const int y = area.y() + gap;
    return {clampInto(x, widget.width(), screen.left(), screen.left() + screen.width()),
            clampInto(y, widget.height(), screen.top(), screen.top() + screen.height())};
}
} // namespace

std::optional<QPoint> livePlacement(QSize widget, const std::optional<LiveActivityWindow> &appWindow,
                                    const QRect &screen)
{
    if (!appWindow || appWindow->geometry.isEmpty())
        return topCentre(widget, screen, screen);
    const QRect window = appWindow->geometry;
    const int y = clampInto(window.y(), widget.height(), screen.top(), screen.top() + screen.height());
    const auto onScreen = [&](int x) { return x >= screen.x() && x + widget.width() <= screen.x() + screen.width(); };
    const int right = window.x() + window.width() + gap;
    if (onScreen(right))
        return QPoint(right, y);
    const int left = window.x() - gap - widget.width();
    if (onScreen(left))
        return QPoint(left, y);
    if (appWindow->minimised)
        return topCentre(widget, window, screen);
    return std::nullopt;
}

} // namespace velmorra

#include "LivePlacement.h"

#include <algorithm>

namespace velmorra {

namespace {
// Space between the top edge the widget hangs from and the widget.
constexpr int topGap = 8;

// `start` moved so that [start, start + length) lies within [low, high);
// at `low` when it cannot fit.
int clampInto(int start, int length, int low, int high)
{
    return std::max(low, std::min(start, high - length));
}
} // namespace

QPoint livePlacement(QSize widget, const std::optional<QRect> &appWindow, const QRect &screen)
{
    const QRect under = appWindow && !appWindow->isEmpty() ? *appWindow : screen;
    const int x = under.x() + (under.width() - widget.width()) / 2;
    const int y = under.y() + topGap;
    return {clampInto(x, widget.width(), screen.left(), screen.left() + screen.width()),
            clampInto(y, widget.height(), screen.top(), screen.top() + screen.height())};
}

} // namespace velmorra

#pragma once

#include "activity/LiveActivityWindow.h"

#include <QPoint>
#include <QRect>
#include <QSize>

#include <optional>

namespace velmorra {

// Where the widget's window goes, or none while it is not to be shown. It
// never covers its app's window (frame included): it stands beside it, level
// with its top, on its right, or on its left when the right has no room.
// When neither side has room (a window that fills the screen), it shows only
// while that window is minimised, then over where the window was. With no app
// window known, at the top centre of the screen. Always kept inside `screen`.
std::optional<QPoint> livePlacement(QSize widget, const std::optional<LiveActivityWindow> &appWindow,
                                    const QRect &screen);

} // namespace velmorra

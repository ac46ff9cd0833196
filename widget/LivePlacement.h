#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

#include <optional>

namespace velmorra {

// Where the widget's window goes. When its app's window is known: centred on
// it, just inside its client area (under its title bar), so that each app's
// widget sits on its own window and not on another's. Otherwise at the top
// centre of the screen. Always kept inside `screen`.
QPoint livePlacement(QSize widget, const std::optional<QRect> &appWindow, const QRect &screen);

} // namespace velmorra

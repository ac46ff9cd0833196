#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QRect>

#include <optional>

namespace velmorra {

// The app's window as the desktop widget needs it: its native id (an X11
// window on xcb), to bring it back; where it stands on the screen, frame
// included, in screen coordinates, for the widget to keep off it; and whether
// it is minimised (or hidden), when nothing of it is on the screen. Not part
// of the activity's content state: the desktop stand-in writes it beside the
// state, under the key "window".
struct LiveActivityWindow {
    quint64 id = 0;
    QRect geometry;
    bool minimised = false;

    QJsonObject toJson() const;
    // None unless `json` is an object with a non-zero integral "id", integral
    // "x" and "y", a positive integral "width" and "height", and "minimised"
    // either absent (not minimised) or a boolean.
    static std::optional<LiveActivityWindow> fromJson(const QJsonValue &json);

    bool operator==(const LiveActivityWindow &) const = default;
};

} // namespace velmorra

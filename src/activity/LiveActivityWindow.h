#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QRect>

#include <optional>

namespace velmorra {

// The app's window as the desktop widget needs it: its native id (an X11
// window on xcb), to bring it back, and its client area in screen
// coordinates, to sit on it. Not part of the activity's content state: the
// desktop stand-in writes it beside the state, under the key "window".
struct LiveActivityWindow {
    quint64 id = 0;
    QRect geometry;

    QJsonObject toJson() const;
    // None unless `json` is an object with a non-zero integral "id", integral
    // "x" and "y", and a positive integral "width" and "height".
    static std::optional<LiveActivityWindow> fromJson(const QJsonValue &json);

    bool operator==(const LiveActivityWindow &) const = default;
};

} // namespace velmorra

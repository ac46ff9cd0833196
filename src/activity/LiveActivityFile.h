#pragma once

#include "activity/LiveActivityState.h"
#include "activity/LiveActivityWindow.h"

#include <QJsonObject>
#include <QString>

#include <optional>

namespace velmorra {

// What the desktop's activity file holds: the content state's keys, and
// under "window" the app's window when the app gave it.
struct LiveActivityFile {
    LiveActivityState state;
    std::optional<LiveActivityWindow> window;

    QJsonObject toJson() const;
    // None when there is no file or it holds no readable state; a window that
    // does not read is left out and the state still counts.
    static std::optional<LiveActivityFile> read(const QString &path);

    bool operator==(const LiveActivityFile &) const = default;
};

} // namespace velmorra

#pragma once

#include <QJsonObject>
#include <QString>

namespace velmorra {

// The content state of the app's Live Activity, the one type the app and the
// widget program share: one JSON object with the key "label". Qt Core only.
struct LiveActivityState {
    QString label;

    QJsonObject toJson() const;
    // Throws DecodeError when "label" is missing or not a string.
    static LiveActivityState fromJson(const QJsonObject &json);
    // Where the desktop keeps the running activity:
    // "<runtime dir>/velmorra/live-activity.json".
    static QString defaultPath();

    bool operator==(const LiveActivityState &) const = default;
};

} // namespace velmorra

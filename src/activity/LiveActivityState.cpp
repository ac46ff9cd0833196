/*
 * Converts the activity's label to and from JSON and names the file it is kept in.
 */
#include "activity/LiveActivityState.h"

#include "core/JsonReader.h"

#include <QStandardPaths>

namespace velmorra {

namespace {
const QString labelKey = QStringLiteral("label");
} // namespace

QJsonObject LiveActivityState::toJson() const
{
    return {{labelKey, label}};
}

// An absent key reads as undefined and fails the string test too. An empty string is accepted as a
// label.
LiveActivityState LiveActivityState::fromJson(const QJsonObject &json)
{
    const auto value = json.value(labelKey);
    if (!value.isString())
        throw DecodeError(QStringLiteral("label: missing or not a string"));
    return {value.toString()};
}

QString LiveActivityState::defaultPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation)
        + QStringLiteral("/velmorra/live-activity.json");
}

} // namespace velmorra

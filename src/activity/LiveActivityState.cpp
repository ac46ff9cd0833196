#include "activity/LiveActivityState.h"

#include "core/JsonReader.h"

#include <QFile>
#include <QJsonDocument>
#include <QStandardPaths>

namespace velmorra {

namespace {
const QString labelKey = QStringLiteral("label");
// A state is one short label; anything bigger is not ours.
constexpr qint64 maxFileSize = 64 * 1024;
} // namespace

QJsonObject LiveActivityState::toJson() const
{
    return {{labelKey, label}};
}

LiveActivityState LiveActivityState::fromJson(const QJsonObject &json)
{
    const auto value = json.value(labelKey);
    if (!value.isString())
        throw DecodeError(QStringLiteral("label: missing or not a string"));
    return {value.toString()};
}

std::optional<LiveActivityState> LiveActivityState::read(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() > maxFileSize)
        return std::nullopt;
    const auto document = QJsonDocument::fromJson(file.readAll());
    if (!document.isObject())
        return std::nullopt;
    try {
        return fromJson(document.object());
    } catch (const DecodeError &) {
        return std::nullopt;
    }
}

QString LiveActivityState::defaultPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation)
        + QStringLiteral("/velmorra/live-activity.json");
}

} // namespace velmorra

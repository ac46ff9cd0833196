/*
 * Writes the window as a flat JSON object and reads it back strictly: one bad field rejects the
 * whole window, so no caller gets a half-filled one.
 */
#include "activity/LiveActivityWindow.h"

#include <cmath>
#include <limits>

namespace velmorra {

namespace {

const QString minimisedKey = QStringLiteral("minimised");

// JSON numbers arrive as doubles, so 2.0 passes and 2.5 does not. Both bounds are inclusive, and a
// missing key fails the isDouble test. The range check comes before the cast, which is undefined
// for a double that does not fit.
std::optional<qint64> integral(const QJsonObject &json, const QString &key, double min, double max)
{
    const QJsonValue value = json.value(key);
    if (!value.isDouble())
        return std::nullopt;
    const double number = value.toDouble();
    if (number != std::floor(number) || number < min || number > max)
        return std::nullopt;
    return qint64(number);
}

} // namespace

QJsonObject LiveActivityWindow::toJson() const
{
    QJsonObject json{{QStringLiteral("id"), qint64(id)},
                     {QStringLiteral("x"), geometry.x()},
                     {QStringLiteral("y"), geometry.y()},
                     {QStringLiteral("width"), geometry.width()},
                     {QStringLiteral("height"), geometry.height()}};
    // Absent reads as not minimised.
    if (minimised)
        json.insert(minimisedKey, true);
    return json;
}

std::optional<LiveActivityWindow> LiveActivityWindow::fromJson(const QJsonValue &json)
{
    if (!json.isObject())
        return std::nullopt;
    const QJsonObject object = json.toObject();
    constexpr double intMax = std::numeric_limits<int>::max();
    // Beyond 2^53 a JSON number no longer holds every integer.
    const auto id = integral(object, QStringLiteral("id"), 1, 9007199254740992.0);
    const auto x = integral(object, QStringLiteral("x"), -intMax, intMax);
    const auto y = integral(object, QStringLiteral("y"), -intMax, intMax);
    const auto width = integral(object, QStringLiteral("width"), 1, intMax);
    const auto height = integral(object, QStringLiteral("height"), 1, intMax);
    // Kept as a raw value so that an absent key can be told from one of the wrong type.
    const QJsonValue minimised = object.value(minimisedKey);
    if (!id || !x || !y || !width || !height || !(minimised.isUndefined() || minimised.isBool()))
        return std::nullopt;
    // The bounds above make the casts to int lossless, and toBool gives false for an absent key.
    return LiveActivityWindow{quint64(*id), QRect(int(*x), int(*y), int(*width), int(*height)), minimised.toBool()};
}

} // namespace velmorra

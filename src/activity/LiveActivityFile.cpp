/*
 * Converts the activity file between its JSON and a state with an optional window. Reading accepts
 * failure quietly and returns none.
 */
#include "activity/LiveActivityFile.h"

#include "core/JsonReader.h"

#include <QFile>
#include <QJsonDocument>

namespace velmorra {

namespace {
const QString windowKey = QStringLiteral("window");
// A state is one short label and a window; anything bigger is not ours.
constexpr qint64 maxFileSize = 64 * 1024;
} // namespace

// The state's keys stay at the top level, with the window nested beside them.
QJsonObject LiveActivityFile::toJson() const
{
    QJsonObject json = state.toJson();
    if (window)
        json.insert(windowKey, window->toJson());
    return json;
}

std::optional<LiveActivityFile> LiveActivityFile::read(const QString &path)
{
    QFile file(path);
    // The size is checked before readAll, so an oversized file is never loaded.
    if (!file.open(QIODevice::ReadOnly) || file.size() > maxFileSize)
        return std::nullopt;
    const auto document = QJsonDocument::fromJson(file.readAll());
    if (!document.isObject())
        return std::nullopt;
    const QJsonObject json = document.object();
    try {
        // Only the state throws; a missing or malformed window just gives an empty optional.
        return LiveActivityFile{LiveActivityState::fromJson(json), LiveActivityWindow::fromJson(json.value(windowKey))};
    } catch (const DecodeError &) {
        return std::nullopt;
    }
}

} // namespace velmorra

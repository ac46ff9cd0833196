#include "games/GifRecents.h"

#include "core/Defaults.h"
#include "core/JsonReader.h"

#include <QJsonArray>

namespace velmorra::GifRecents {

QList<GifMedia> all(const Defaults &defaults)
{
    const auto stored = defaults.value(key);
    if (!stored.isArray())
        return {};
    QList<GifMedia> gifs;
    try {
        for (const auto &element : stored.toArray())
            gifs.append(GifMedia::fromJson(element));
    } catch (const DecodeError &) {
        return {};
    }
    return gifs;
}

void add(Defaults &defaults, const GifMedia &gif)
{
    QJsonArray list{gif.toJson()};
    for (const auto &earlier : all(defaults)) {
        if (list.size() == limit)
            break;
        if (earlier.id != gif.id)
            list.append(earlier.toJson());
    }
    defaults.setValue(key, list);
}

} // namespace velmorra::GifRecents

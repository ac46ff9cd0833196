/*
 * Keeps a list of recently used GIFs in the defaults, newest first, without repeats and capped at
 * limit; load in GamesStore supplies a key per account.
 */
#include "games/GifRecents.h"

#include "core/Defaults.h"
#include "core/JsonReader.h"

#include <QJsonArray>

namespace velmorra::GifRecents {

QList<GifMedia> all(const Defaults &defaults)
{
    return all(defaults, key);
}

void add(Defaults &defaults, const GifMedia &gif)
{
    add(defaults, key, gif);
}

QList<GifMedia> all(const Defaults &defaults, const QString &storeKey)
{
    const auto stored = defaults.value(storeKey);
    if (!stored.isArray())
        return {};
    QList<GifMedia> gifs;
    try {
        for (const auto &element : stored.toArray())
            gifs.append(GifMedia::fromJson(element));
    } catch (const DecodeError &) {
        // One unreadable entry discards the whole list, and the next add starts it afresh.
        return {};
    }
    return gifs;
}

void add(Defaults &defaults, const QString &storeKey, const GifMedia &gif)
{
    QJsonArray list{gif.toJson()};
    // Adding b to [a, b, c] gives [b, a, c]; when full, the oldest drops out.
    for (const auto &earlier : all(defaults, storeKey)) {
        if (list.size() == limit)
            break;
        if (earlier.id != gif.id)
            list.append(earlier.toJson());
    }
    defaults.setValue(storeKey, list);
}

} // namespace velmorra::GifRecents

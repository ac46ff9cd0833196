#pragma once

#include "wire/GifMedia.h"

#include <QList>
#include <QString>

namespace velmorra {

class Defaults;

// The GIFs the user sent last, newest first, kept in the user defaults.
namespace GifRecents {
inline const QString key = QStringLiteral("games.gifs.recent");
constexpr int limit = 30;

// The stored list, newest first; empty when nothing readable is stored.
QList<GifMedia> all(const Defaults &defaults);
// Puts `gif` first, drops an earlier entry with its id and keeps 30.
void add(Defaults &defaults, const GifMedia &gif);
// The same, under another key (one account's list: `key` + "." + account).
QList<GifMedia> all(const Defaults &defaults, const QString &storeKey);
void add(Defaults &defaults, const QString &storeKey, const GifMedia &gif);
} // namespace GifRecents

} // namespace velmorra

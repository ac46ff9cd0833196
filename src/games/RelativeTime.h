#pragma once

#include <QDateTime>
#include <QString>

namespace velmorra {

// How long ago `then` was, in French ("à l'instant", "il y a 5 min", "hier",
// "il y a 3 j"), seen from `now`. A time in the future reads "à l'instant".
QString relativeTime(const QDateTime &then, const QDateTime &now);

} // namespace velmorra

#pragma once

#include <QString>
#include <QStringList>

namespace velmorra::server {

// Bots that fill rooms and matches: every id is new, every name differs from
// the names already at the table.
namespace BotSeats {

QString newId();
// A bot name not in `taken` (compared without case).
QString freeName(const QStringList &taken);

} // namespace BotSeats

} // namespace velmorra::server

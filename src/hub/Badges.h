#pragma once

#include <QString>

namespace velmorra {

// The bell's badge on the home screen: none at 0 or below, "9+" from 10.
QString bellBadge(int unread);
// A tab's numeric badge: none at 0 or below, any other count in full.
QString tabBadge(int count);

} // namespace velmorra

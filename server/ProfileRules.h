#pragma once

#include "Account.h"

#include <optional>

namespace velmorra::server::ProfileRules {

// The form's French label of the first profile field longer than the server
// keeps, or nullopt when every field fits. Bounds are in UTF-16 code units,
// far above any real name or address, so only a client other than the app
// meets them.
std::optional<QString> overlongField(const ProfileDetails &details);

} // namespace velmorra::server::ProfileRules

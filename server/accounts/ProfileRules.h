#pragma once

#include "wire/Account.h"

#include <optional>

namespace velmorra::server::ProfileRules {

// The form's French label of the first profile field of `profile` longer than
// the server keeps, or nullopt when every field fits. Bounds are in UTF-16
// code units, far above any real name or address, so only a client other than
// the app meets them.
std::optional<QString> overlongField(const Account &profile);

} // namespace velmorra::server::ProfileRules

#pragma once

namespace velmorra {

// Makes the games universe's models known to QML under `import Velmorra.Hub`:
// the `Hub` and `Catalog` singletons and the store host (on the current
// HubContext).
void registerHubQml();

} // namespace velmorra

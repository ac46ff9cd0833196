#pragma once

namespace velmorra {

// Makes the games universe's models known to QML under `import Velmorra.Hub`:
// the `Hub` and `Catalog` singletons, the store host and the carousel timer
// (both on the current HubContext), and the game page's room list.
void registerHubQml();

} // namespace velmorra

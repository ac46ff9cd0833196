#pragma once

namespace velmorra {

// Makes the profile screens' models known to QML under
// `import Velmorra.Profile`.
void registerProfileQml();

} // namespace velmorra

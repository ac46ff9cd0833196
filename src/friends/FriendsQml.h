#pragma once

namespace velmorra {

// Makes the friends screens' models known to QML under
// `import Velmorra.Friends`.
void registerFriendsQml();

} // namespace velmorra

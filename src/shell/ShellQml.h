#pragma once

namespace velmorra {

// Makes the shell's models and the app's services known to QML under
// `import Velmorra.Shell`: the singletons (VM, Symbol, Haptics, Universes,
// Veil, Avatars…) read from the current ShellContext when an engine first
// asks for them.
void registerShellQml();

} // namespace velmorra

#pragma once

namespace velmorra {

// Makes the card game's types known to QML under `import Velmorra.Uno`: the
// singleton UnoRules (rules list editing for the picker and the summary)
// and the engine's types that the table reads.
void registerUnoQml();

} // namespace velmorra

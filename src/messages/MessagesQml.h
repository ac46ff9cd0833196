#pragma once

namespace velmorra {

// Registers the messages screens' models and items under "Velmorra.Messages".
void registerMessagesQml();

} // namespace velmorra

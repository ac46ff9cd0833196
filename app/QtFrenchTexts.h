#pragma once

namespace velmorra {

// Makes Qt's own texts (its dialogs' buttons, its messages) French, as the
// app's are, whatever the system's language: Qt's French catalogues from its
// translations folder, and the few texts of Qt Quick's own file dialog that
// those catalogues lack. Call it once, after the application object exists
// and before any QML is loaded. False when a catalogue is missing.
bool installQtFrenchTexts();

} // namespace velmorra

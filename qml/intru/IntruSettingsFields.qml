import QtQuick
import Velmorra
import Velmorra.Shell
import Velmorra.Intru

// The impostor game's whole settings form: mode, word theme and rules,
// bound both ways: a pick writes the form, a change of the form moves the
// pickers (the Binding elements survive the pickers' own writes).
Column {
    id: form
    property string mode
    property string theme
    property var rules: []
    property color fill: VM.surface

    spacing: 24

    Column {
        width: parent.width
        spacing: 10
        KitText { text: "Mode de jeu"; font.pixelSize: 13; font.weight: Font.DemiBold; color: VM.textSecondary }
        IntruModePicker {
            width: parent.width
            fill: form.fill
            Binding on selection { value: form.mode }
            onSelectionChanged: form.mode = selection
        }
    }
    Column {
        width: parent.width
        spacing: 10
        KitText { text: "Thème des mots"; font.pixelSize: 13; font.weight: Font.DemiBold; color: VM.textSecondary }
        IntruThemeChips {
            width: parent.width
            fill: VM.surfaceHigh
            Binding on selection { value: form.theme }
            onSelectionChanged: form.theme = selection
        }
    }
    IntruRulesPicker {
        width: parent.width
        fill: form.fill
        Binding on selection { value: form.rules }
        onEdited: rules => form.rules = rules
    }
}

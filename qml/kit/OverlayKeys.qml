import QtQuick
import Velmorra.Shell

// The keyboard of an overlay drawn as an item (a pop-up has its own). While
// `active` it holds the keyboard, so that Escape reaches the overlay and goes
// no further: `escapePressed` closes it as its close button or a tap outside does.
// When the overlay goes, the keyboard goes back to the item that held it when
// the overlay came.
Item {
    id: keys
    property bool active: true
    signal escapePressed()

    FocusReturn {
        id: focusReturn
        overlay: keys
    }

    function hold() {
        focusReturn.take()
        keys.forceActiveFocus()
    }
    onActiveChanged: active ? hold() : focusReturn.giveBack()
    Component.onCompleted: if (active) hold()
    Component.onDestruction: if (active) focusReturn.giveBack()

    // Escape is the overlay's before it is anyone's shortcut (a page's way back).
    Keys.onShortcutOverride: event => event.accepted = keys.active && event.key === Qt.Key_Escape
    Keys.onEscapePressed: event => {
        event.accepted = keys.active
        if (keys.active)
            keys.escapePressed()
    }
}

import QtQuick
import Velmorra

// The keyboard's way into something that takes its taps by a handler (a
// row): laid over it, Tab reaches it with the ring round it, and Return,
// Enter or Space does what a tap does; the Menu key or Shift+F10 asks for
// what a long press or a right click opens. It takes no pointer, so the taps
// stay with the handler.
Item {
    id: area
    // The corner radius of what it covers, which the ring follows.
    property real ringRadius: 0
    signal activated()
    signal menuAsked()

    anchors.fill: parent
    activeFocusOnTab: true
    Keys.onReturnPressed: area.activated()
    Keys.onEnterPressed: area.activated()
    Keys.onSpacePressed: event => {
        // Held down, a key repeats: one press, one action.
        if (!event.isAutoRepeat)
            area.activated()
    }

    Keys.onMenuPressed: area.menuAsked()
    Keys.onPressed: event => {
        if (event.key === Qt.Key_F10 && event.modifiers === Qt.ShiftModifier) {
            event.accepted = true
            area.menuAsked()
        }
    }

    FocusRing {
        shown: area.activeFocus
        controlRadius: area.ringRadius
    }
}

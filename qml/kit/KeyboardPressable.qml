import QtQuick
import Velmorra

// A pressable that Tab reaches and Return, Enter or Space presses (Space is
// the button's own key), with a ring round its content while it has the
// keyboard.
PressableStyle {
    id: button
    // The content's corner radius, which the ring follows: unless told, a
    // rounded content's own, and a little rounding round any other.
    property real ringRadius: contentItem && contentItem.radius !== undefined ? contentItem.radius : 8

    focusPolicy: Qt.TabFocus
    Keys.onReturnPressed: button.clicked()
    Keys.onEnterPressed: button.clicked()

    FocusRing {
        anchors.fill: button.contentItem
        shown: button.visualFocus
        controlRadius: button.ringRadius
    }
}

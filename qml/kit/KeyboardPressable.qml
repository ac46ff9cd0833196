import QtQuick
import Velmorra

// A pressable that Tab reaches and Return, Enter or Space presses (Space is
// the button's own key), with a ring round its content while it has the
// keyboard.
PressableStyle {
    id: button
    // The content's corner radius, which the ring follows.
    property real ringRadius: 0

    focusPolicy: Qt.TabFocus
    Keys.onReturnPressed: button.clicked()
    Keys.onEnterPressed: button.clicked()

    FocusRing {
        anchors.fill: button.contentItem
        shown: button.visualFocus
        controlRadius: button.ringRadius
    }
}

import QtQuick
import Velmorra

// A universe card of the hub as a pressable button with its entrance.
KeyboardPressable {
    id: button
    property bool revealed: false
    property int index: 0
    property Component card
    ringRadius: 28

    contentItem: CascadeIn {
        revealed: button.revealed
        index: button.index
        Loader {
            width: button.width
            height: button.height
            sourceComponent: button.card
        }
    }
}

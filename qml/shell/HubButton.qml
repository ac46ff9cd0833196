import QtQuick
import Velmorra

// A universe card of the hub as a pressable button with its entrance.
PressableStyle {
    id: button
    property bool revealed: false
    property int index: 0
    property Component card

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

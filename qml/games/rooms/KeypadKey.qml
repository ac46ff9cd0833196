import QtQuick
import Velmorra
import Velmorra.Shell

// One key of the code keypad: a digit on a disc, "⌫" as the delete symbol,
// or the blank place-holder, which cannot be pressed.
PressableStyle {
    id: key
    property string label
    readonly property bool erase: label === "⌫"
    readonly property bool plain: label !== "" && !erase

    enabled: label !== ""
    Accessible.name: erase ? "Effacer" : label
    implicitHeight: 60
    contentItem: Item {
        Rectangle {
            anchors.centerIn: parent
            width: Math.min(parent.width, parent.height)
            height: width
            radius: width / 2
            color: key.plain ? VM.surface : "transparent"
            border.width: key.plain ? 1 : 0
            border.color: VM.hairline
        }
        KitText {
            visible: key.plain
            anchors.centerIn: parent
            text: key.label
            font.pixelSize: 28
            font.weight: Font.Medium
        }
        SymbolImage {
            visible: key.erase
            anchors.centerIn: parent
            name: "delete.left"
            size: 20
        }
    }
}

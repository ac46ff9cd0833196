import QtQuick
import Velmorra
import Velmorra.Shell

// A capsule chip of the conversation filter: accent when selected.
KeyboardPressable {
    id: chip
    property string title
    property bool selected: false

    Accessible.selected: selected
    contentItem: Rectangle {
        implicitWidth: label.implicitWidth + 32
        implicitHeight: 34
        radius: 17
        color: chip.selected ? VM.gamesAccent : VM.surface
        border.width: 1
        border.color: chip.selected ? "transparent" : VM.hairline
        Behavior on color { ColorAnimation { duration: 250 } }
        KitText {
            id: label
            anchors.centerIn: parent
            text: chip.title
            font.pixelSize: 14; font.weight: Font.DemiBold
            color: chip.selected ? VM.bg : Qt.rgba(1, 1, 1, 0.85)
        }
    }
}

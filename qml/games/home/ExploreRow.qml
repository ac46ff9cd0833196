import QtQuick
import Velmorra
import Velmorra.Shell
import Velmorra.Hub

// The way into the catalogue search, at the foot of the home screen.
KeyboardPressable {
    objectName: "exploreRow"
    x: 20
    width: parent ? parent.width - 40 : 0
    contentItem: VmCard {
        implicitHeight: 64
        radius: 20
        fill: VM.surface
        SymbolImage {
            id: grid
            x: 18
            width: 24
            anchors.verticalCenter: parent.verticalCenter
            horizontalAlignment: Text.AlignHCenter
            name: "square.grid.2x2"
            size: 16
            font.weight: Font.Medium
        }
        Column {
            x: grid.x + grid.width + 12
            width: parent.width - x - 18 - 24
            anchors.verticalCenter: parent.verticalCenter
            spacing: 1
            KitText {
                text: "Explorer tous les jeux"
                font.pixelSize: 15
                font.weight: Font.DemiBold
            }
            KitText {
                objectName: "exploreLine"
                width: parent.width
                elide: Text.ElideRight
                text: Hub.exploreLine()
                font.pixelSize: 13
                color: VM.textSecondary
            }
        }
        SymbolImage {
            anchors.right: parent.right
            anchors.rightMargin: 18
            anchors.verticalCenter: parent.verticalCenter
            name: "chevron.right"
            size: 12
            font.weight: Font.Bold
            color: VM.textTertiary
        }
    }
}

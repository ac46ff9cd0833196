import QtQuick
import Velmorra
import Velmorra.Shell

// The glass capsule that leads from a universe back to the hub.
KeyboardPressable {
    id: button
    ringRadius: height / 2
    height: 40
    Accessible.name: "Retour à VELMORRA"
    contentItem: Item {
        implicitWidth: row.implicitWidth + 28
        implicitHeight: 40
        VmGlass { anchors.fill: parent; radius: height / 2 }
        Row {
            id: row
            anchors.centerIn: parent
            spacing: 8
            SymbolImage {
                anchors.verticalCenter: parent.verticalCenter
                name: "chevron.left"
                size: 13
                font.weight: Font.Bold
            }
            Image {
                anchors.verticalCenter: parent.verticalCenter
                width: 22
                height: 22
                source: Art.url("Globe")
                sourceSize: Qt.size(44, 44)
                fillMode: Image.PreserveAspectFit
            }
            KitText {
                anchors.verticalCenter: parent.verticalCenter
                text: "VELMORRA"
                font.pixelSize: 15
                font.weight: Font.DemiBold
            }
        }
    }
}

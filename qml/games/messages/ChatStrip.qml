import QtQuick
import Velmorra
import Velmorra.Shell

// The connected friends in a row; a tap opens the chat with one of them.
ListView {
    id: strip
    objectName: "chatStrip"
    signal picked(string id)

    height: 54 + 6 + 16
    orientation: ListView.Horizontal
    spacing: 14
    leftMargin: 20
    rightMargin: 20
    boundsBehavior: Flickable.StopAtBounds
    delegate: KeyboardPressable {
        id: item
        ringRadius: 16
        required property var record
        objectName: "chatStrip-" + record.id
        width: 64
        Accessible.name: "Écrire à " + record.name
        onClicked: strip.picked(record.id)
        contentItem: Column {
            spacing: 6
            Avatar { anchors.horizontalCenter: parent.horizontalCenter; name: item.record.name; size: 54; showsOnline: true }
            KitText {
                objectName: "chatStripName"
                width: 64
                text: item.record.name
                font.pixelSize: 12
                font.weight: Font.DemiBold
                color: Qt.rgba(1, 1, 1, 0.85)
                horizontalAlignment: Text.AlignHCenter
                elide: Text.ElideRight
                maximumLineCount: 1
            }
        }
    }
}

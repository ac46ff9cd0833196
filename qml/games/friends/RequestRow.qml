import QtQuick
import Velmorra
import Velmorra.Shell

// A received request: who, friends in common and when, then decline and
// accept.
Item {
    id: row
    property var request
    property string detail
    property var actions
    signal open()

    implicitHeight: 46 + 24

    Item {
        x: 16
        width: parent.width - 32 - buttons.width - 8
        height: parent.height
        Avatar { anchors.verticalCenter: parent.verticalCenter; name: row.request.name; size: 46 }
        Column {
            x: 60
            width: parent.width - 60
            anchors.verticalCenter: parent.verticalCenter
            spacing: 2
            KitText { width: parent.width; text: row.request.name; font.pixelSize: 16; font.weight: Font.DemiBold; elide: Text.ElideRight }
            KitText { objectName: "requestDetail"; width: parent.width; text: row.detail; font.pixelSize: 13; color: VM.textSecondary; elide: Text.ElideRight; maximumLineCount: 1 }
        }
        TapHandler { onTapped: row.open() }
        KeyboardArea { ringRadius: 12; onActivated: row.open() }
    }
    Row {
        id: buttons
        anchors.right: parent.right
        anchors.rightMargin: 16
        anchors.verticalCenter: parent.verticalCenter
        spacing: 10
        KeyboardPressable {
            objectName: "decline_" + row.request.id
            Accessible.name: "Refuser " + row.request.name
            onClicked: row.actions.decline(row.request.id)
            contentItem: Rectangle {
                implicitWidth: 38; implicitHeight: 38; radius: 19; color: VM.surfaceHigh
                SymbolImage { anchors.centerIn: parent; name: "xmark"; size: 13; font.weight: Font.Bold; color: Qt.rgba(1, 1, 1, 0.7) }
            }
        }
        KeyboardPressable {
            objectName: "accept_" + row.request.id
            Accessible.name: "Accepter " + row.request.name
            onClicked: row.actions.accept(row.request.id)
            contentItem: Rectangle {
                implicitWidth: 38; implicitHeight: 38; radius: 19; color: VM.gamesAccent
                SymbolImage { anchors.centerIn: parent; name: "checkmark"; size: 14; font.weight: Font.Bold; color: VM.bg }
            }
        }
    }
}

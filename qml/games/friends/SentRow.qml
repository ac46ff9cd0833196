import QtQuick
import Velmorra
import Velmorra.Shell

// A request the user sent: who, since when, and "Annuler".
Item {
    id: row
    property var request
    property string line
    property var actions
    signal open()

    implicitHeight: Math.max(46, texts.implicitHeight) + 24

    Item {
        x: 16
        width: parent.width - 32 - cancel.width - 8
        height: parent.height
        Avatar { anchors.verticalCenter: parent.verticalCenter; name: row.request.name; size: 46 }
        Column {
            id: texts
            x: 60
            width: parent.width - 60
            anchors.verticalCenter: parent.verticalCenter
            spacing: 2
            KitText { width: parent.width; text: row.request.name; font.pixelSize: 16; font.weight: Font.DemiBold; elide: Text.ElideRight }
            KitText { objectName: "sentLine"; width: parent.width; text: row.line; font.pixelSize: 13; color: VM.textSecondary; wrapMode: Text.Wrap }
        }
        TapHandler { onTapped: row.open() }
        KeyboardArea { ringRadius: 12; onActivated: row.open() }
    }
    KeyboardPressable {
        id: cancel
        objectName: "cancel_" + row.request.id
        anchors.right: parent.right
        anchors.rightMargin: 16
        anchors.verticalCenter: parent.verticalCenter
        Accessible.name: "Annuler la demande à " + row.request.name
        onClicked: row.actions.cancelRequest(row.request.id)
        contentItem: Rectangle {
            implicitWidth: cancelText.implicitWidth + 28
            implicitHeight: 34
            radius: 17
            color: "transparent"
            border.width: 1
            border.color: Qt.rgba(1, 1, 1, 0.3)
            KitText { id: cancelText; anchors.centerIn: parent; text: "Annuler"; font.pixelSize: 13; font.weight: Font.DemiBold }
        }
    }
}

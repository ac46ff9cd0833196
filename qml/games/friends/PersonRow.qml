import QtQuick
import Velmorra
import Velmorra.Shell
import Velmorra.Friends

// A player who is not a friend: avatar, name, friends in common and the
// add pill.
Item {
    id: row
    property var person
    property var store
    property var actions
    signal open()

    implicitHeight: 46 + 24

    Item {
        x: 16
        width: parent.width - 32 - add.width - 14
        height: parent.height
        Accessible.role: Accessible.Button
        Accessible.description: "Ouvre le profil"
        Avatar { anchors.verticalCenter: parent.verticalCenter; name: row.person.name; size: 46 }
        Column {
            x: 60
            width: parent.width - 60
            anchors.verticalCenter: parent.verticalCenter
            spacing: 2
            KitText { objectName: "personName"; width: parent.width; text: row.person.name; font.pixelSize: 16; font.weight: Font.DemiBold; elide: Text.ElideRight }
            KitText { text: Friends.mutualFriends(row.person.mutual); font.pixelSize: 13; color: VM.textSecondary }
        }
        TapHandler { onTapped: { row.actions.select(); row.open() } }
        KeyboardArea { ringRadius: 12; onActivated: { row.actions.select(); row.open() } }
    }
    AddButton {
        id: add
        objectName: "addPerson_" + row.person.id
        anchors.right: parent.right
        anchors.rightMargin: 16
        anchors.verticalCenter: parent.verticalCenter
        isSent: row.store ? row.store.sentRequests.indexOf(row.person.id) >= 0 : false
        onClicked: row.actions.toggleRequest(row.person.id)
    }
}

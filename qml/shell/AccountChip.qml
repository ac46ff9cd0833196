import QtQuick
import Velmorra
import Velmorra.Shell

// The signed-in user's initial at the end of the hub's header; nothing when
// nobody is signed in.
Item {
    id: chip
    property var auth
    readonly property string pseudo: auth && auth.user && auth.user.pseudo ? auth.user.pseudo : ""
    signal clicked()

    width: 44
    height: 44

    KeyboardPressable {
        objectName: "accountChip"
        ringRadius: width / 2
        anchors.fill: parent
        visible: chip.pseudo.length > 0
        Accessible.name: "Compte : " + chip.pseudo + ", connecté"
        onClicked: chip.clicked()
        contentItem: Item {
            NeutralAvatar {
                anchors.centerIn: parent
                name: chip.pseudo
                size: 38
            }
        }
    }
}

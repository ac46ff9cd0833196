import QtQuick
import Velmorra
import Velmorra.Shell

// A friend's pending invitation: who, which game, join or dismiss.
Item {
    id: banner
    property var invite
    property bool online: false
    signal join()
    signal dismiss()

    implicitHeight: 42 + 24

    Rectangle {
        x: 20
        width: parent.width - 40
        height: parent.height
        radius: 24
        color: VM.surfaceHigh
        border.width: 1
        border.color: Qt.rgba(VM.gamesAccent.r, VM.gamesAccent.g, VM.gamesAccent.b, 0.4)

        Avatar {
            id: avatar
            x: 12
            anchors.verticalCenter: parent.verticalCenter
            name: banner.invite ? banner.invite.from : ""
            size: 42
            showsOnline: banner.online
        }
        Column {
            x: avatar.x + avatar.width + 12
            anchors.verticalCenter: parent.verticalCenter
            width: joinButton.x - x - 6
            spacing: 2
            KitText {
                width: parent.width
                elide: Text.ElideRight
                text: (banner.invite ? banner.invite.from : "") + " t'invite"
                font.pixelSize: 15
                font.weight: Font.DemiBold
            }
            KitText {
                width: parent.width
                elide: Text.ElideRight
                text: banner.invite ? banner.invite.game.title + " · " + banner.invite.detail : ""
                font.pixelSize: 13
                color: VM.textSecondary
            }
        }
        KeyboardPressable {
            id: joinButton
            objectName: "inviteJoin"
            anchors.right: closeButton.left
            anchors.rightMargin: 12
            anchors.verticalCenter: parent.verticalCenter
            onClicked: {
                Haptics.impact("medium")
                banner.join()
            }
            contentItem: Rectangle {
                implicitWidth: joinText.implicitWidth + 32
                implicitHeight: 36
                radius: 18
                color: VM.gamesAccent
                KitText {
                    id: joinText
                    anchors.centerIn: parent
                    text: "Rejoindre"
                    font.pixelSize: 14
                    font.weight: Font.Bold
                    color: VM.bg
                }
            }
        }
        KeyboardPressable {
            id: closeButton
            objectName: "inviteDismiss"
            anchors.right: parent.right
            anchors.rightMargin: 12
            anchors.verticalCenter: parent.verticalCenter
            Accessible.name: "Ignorer l'invitation"
            onClicked: banner.dismiss()
            contentItem: Item {
                implicitWidth: 30
                implicitHeight: 30
                SymbolImage {
                    anchors.centerIn: parent
                    name: "xmark"
                    size: 12
                    font.weight: Font.Bold
                    color: Qt.rgba(1, 1, 1, 0.6)
                }
            }
        }
    }
}

import QtQuick
import QtQuick.Controls
import QtQml.Models
import Velmorra
import Velmorra.Shell
import Velmorra.Hub

// The chat's top row: back, the friend's avatar, name and status (which
// opens the card), and the menu inviting the friend to any game.
Item {
    id: header
    property var page
    signal back()
    signal openCard()
    signal invite(string gameId)

    implicitHeight: 8 + content.implicitHeight + 10
    height: implicitHeight
    // The centred texts keep 8 px from the buttons on either side, which
    // stand alike from the edges; the column's padding counts in it.
    readonly property real textRoom: inviteButton.x - (backButton.x + backButton.width) - 2 * 8 - 20

    CircleGlassButton {
        id: backButton
        objectName: "chatBack"
        x: 20
        anchors.verticalCenter: content.verticalCenter
        symbol: "chevron.left"
        label: "Retour aux messages"
        onClicked: header.back()
    }

    KeyboardPressable {
        id: content
        objectName: "chatProfileButton"
        y: 8
        anchors.horizontalCenter: parent.horizontalCenter
        Accessible.name: "Voir le profil de " + (header.page.isFriend ? header.page.friendName : "ton ami")
        onClicked: header.openCard()
        contentItem: Column {
            spacing: 3
            leftPadding: 10
            rightPadding: 10
            Avatar {
                anchors.horizontalCenter: parent.horizontalCenter
                name: header.page.avatarName
                size: 36
                showsOnline: header.page.friendOnline
            }
            KitText {
                objectName: "chatFriendName"
                anchors.horizontalCenter: parent.horizontalCenter
                width: Math.min(implicitWidth, header.textRoom)
                elide: Text.ElideRight
                maximumLineCount: 1
                text: header.page.friendName
                font.pixelSize: 15; font.weight: Font.DemiBold
            }
            KitText {
                objectName: "chatStatus"
                anchors.horizontalCenter: parent.horizontalCenter
                width: Math.min(implicitWidth, header.textRoom)
                elide: Text.ElideRight
                maximumLineCount: 1
                text: header.page.statusText
                font.pixelSize: 12
                color: header.page.statusTone === "accent" ? VM.gamesAccent
                     : header.page.statusTone === "jade" ? VM.jadeBright : VM.textTertiary
            }
        }
    }

    CircleGlassButton {
        id: inviteButton
        objectName: "chatInviteMenuButton"
        anchors.right: parent.right
        anchors.rightMargin: 20
        anchors.verticalCenter: content.verticalCenter
        symbol: "gamecontroller"
        label: "Inviter à jouer"
        scale: 1
        opacity: 1
        onClicked: menu.popup(inviteButton, inviteButton.width - menu.width, inviteButton.height + 4)
    }

    // A dark menu like the rest of the chat, its symbols and texts in white,
    // as wide as its widest item and kept inside the window.
    KitMenu {
        id: menu
        objectName: "chatInviteMenu"
    }
    Instantiator {
        model: Catalog.games
        delegate: KitMenuItem {
            required property var modelData
            objectName: "invite-" + modelData.id
            text: "Inviter à " + modelData.title
            symbol: modelData.symbol
            onTriggered: header.invite(modelData.id)
        }
        onObjectAdded: (index, object) => menu.insertItem(index, object)
        onObjectRemoved: (index, object) => menu.removeItem(object)
    }
}

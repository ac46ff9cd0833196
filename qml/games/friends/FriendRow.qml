import QtQuick
import QtQuick.Controls
import Velmorra
import Velmorra.Shell
import Velmorra.Friends

// One friend: avatar with presence, name and favourite star, status line,
// the invitation toggle while reachable, and a menu on long press or right
// click (favourite, message, remove after confirmation).
Item {
    id: row
    property var friend
    property var store
    property var actions
    signal open()

    readonly property bool reachable: friend.status.kind != 2
    readonly property bool favorite: store ? store.favorites.indexOf(friend.id) >= 0 : false
    readonly property string tone: Friends.statusTone(friend.status)
    // The keyboard is on the row, or was when its removal was asked: it goes
    // on from the row once the row goes.
    readonly property bool keyboardGoesOn: keys.activeFocus || invite.activeFocus || removalByKeys
    property bool removalByKeys: false
    // Asked from the menu, the confirmation opens once the menu has given
    // the keyboard back to the row, so that it comes back there in turn.
    property bool removalAsked: false

    function takeKeyboard() {
        keys.forceActiveFocus(Qt.TabFocusReason)
    }

    implicitHeight: 46 + 24

    Item {
        id: main
        objectName: "friendMain_" + row.friend.id
        x: 16
        width: parent.width - 32 - (invite.visible ? invite.width + 14 : 0)
        height: parent.height
        Accessible.role: Accessible.Button
        Accessible.description: "Ouvre le profil"

        Avatar {
            id: avatar
            anchors.verticalCenter: parent.verticalCenter
            name: row.friend.name
            size: 46
            showsOnline: row.reachable
        }
        Column {
            x: 60
            width: parent.width - 60
            anchors.verticalCenter: parent.verticalCenter
            spacing: 2
            Row {
                width: parent.width
                spacing: 5
                // A long pseudo ends with an ellipsis before the star.
                KitText {
                    objectName: "friendName"
                    width: Math.min(implicitWidth, parent.width - (star.visible ? star.width + parent.spacing : 0))
                    text: row.friend.name
                    font.pixelSize: 16; font.weight: Font.DemiBold
                    color: row.reachable ? "white" : Qt.rgba(1, 1, 1, 0.6)
                    elide: Text.ElideRight
                    maximumLineCount: 1
                }
                SymbolImage {
                    id: star
                    objectName: "favoriteStar"
                    visible: row.favorite
                    name: "star.fill"; size: 10; font.weight: Font.Bold; color: "#E3B55B"
                    anchors.verticalCenter: parent.verticalCenter
                }
            }
            KitText {
                objectName: "friendStatus"
                width: parent.width
                elide: Text.ElideRight
                maximumLineCount: 1
                text: Friends.statusText(row.friend.status, Minute.now)
                font.pixelSize: 13
                color: row.tone === "playing" ? VM.gamesAccent : row.tone === "online" ? VM.jadeBright : VM.textTertiary
            }
        }
        TapHandler {
            acceptedButtons: Qt.LeftButton
            onTapped: { row.actions.select(); row.open() }
            onLongPressed: menu.popup()
        }
        TapHandler {
            acceptedButtons: Qt.RightButton
            onTapped: menu.popup()
        }
        KeyboardArea {
            id: keys
            objectName: "friendKeys_" + row.friend.id
            // The ring lies outside what it rings: drawn within the row,
            // the card's edge does not cut it.
            anchors.topMargin: 6
            anchors.bottomMargin: 6
            ringRadius: 12
            onActivated: { row.actions.select(); row.open() }
            onMenuAsked: menu.popup(row, 16, row.height - 8)
        }
    }

    KeyboardPressable {
        id: invite
        objectName: "inviteToggle"
        ringRadius: height / 2
        visible: row.reachable
        anchors.right: parent.right
        anchors.rightMargin: 16
        anchors.verticalCenter: parent.verticalCenter
        Accessible.name: (row.friend.isInvited ? "Annuler l'invitation à " : "Inviter ") + row.friend.name
        onClicked: row.actions.toggleInvite(row.friend.id)
        contentItem: Item {
            implicitWidth: row.friend.isInvited ? invited.implicitWidth + 28 : inviteText.implicitWidth + 32
            implicitHeight: 34
            Rectangle {
                anchors.fill: parent
                radius: height / 2
                color: row.friend.isInvited ? "transparent" : VM.gamesAccent
                border.width: row.friend.isInvited ? 1 : 0
                border.color: Qt.rgba(VM.gamesAccent.r, VM.gamesAccent.g, VM.gamesAccent.b, 0.6)
            }
            KitText {
                id: inviteText
                visible: !row.friend.isInvited
                anchors.centerIn: parent
                text: "Inviter"
                font.pixelSize: 13; font.weight: Font.Bold; color: VM.bg
            }
            Row {
                id: invited
                visible: row.friend.isInvited
                anchors.centerIn: parent
                spacing: 5
                SymbolImage { name: "checkmark"; size: 11; font.weight: Font.Bold; color: VM.gamesAccent; anchors.verticalCenter: parent.verticalCenter }
                KitText { text: "Invité"; font.pixelSize: 13; font.weight: Font.DemiBold; color: VM.gamesAccent }
            }
        }
    }

    KitMenu {
        id: menu
        objectName: "friendMenu"
        KitMenuItem {
            objectName: "menuFavorite"
            text: row.favorite ? "Retirer des favoris" : "Ajouter aux favoris"
            onTriggered: row.actions.toggleFavorite(row.friend.id)
        }
        KitMenuItem {
            objectName: "menuMessage"
            text: "Envoyer un message"
            onTriggered: row.actions.message(row.friend.id)
        }
        KitMenuItem {
            objectName: "menuRemove"
            text: "Retirer des amis"
            onTriggered: row.removalAsked = true
        }
        onClosed: {
            if (row.removalAsked) {
                row.removalAsked = false
                Qt.callLater(confirmRemove.open)
            }
        }
    }

    ConfirmDialog {
        id: confirmRemove
        objectName: "confirmRemove"
        title: "Retirer " + row.friend.name + " de tes amis ?"
        message: "Vous ne serez plus amis. Tu pourras le rajouter plus tard."
        confirmText: "Retirer"
        destructive: true
        onAboutToShow: row.removalByKeys = keys.activeFocus || invite.activeFocus
        onCancelled: row.removalByKeys = false
        onConfirmed: row.store.removeFriend(row.friend.id, row.friend.name)
    }
}

import QtQuick
import QtQuick.Controls
import Velmorra
import Velmorra.Shell
import Velmorra.Hub

// The lobby of an online room: seats, code, invitations, settings, and the
// host's start or the guest's ready toggle. While the room's match runs, its
// launch lies over the lobby; coming back from it tells the server.
Item {
    id: view
    property var store
    property var room

    RoomLobby {
        id: lobby
        store: view.store
        initial: view.room
    }

    readonly property string matchId: store && store.roomMatch ? store.roomMatch.id : ""

    KeyedList {
        id: seats
        keyRole: "key"
        roles: ["key", "kind", "name", "userID", "isHost", "isReady", "isMe", "kickable"]
        rows: lobby.seatRows
    }
    KeyedList {
        id: friends
        keyRole: "friendId"
        roles: ["friendId", "name", "invited"]
        rows: lobby.inviteRows
    }

    Item {
        id: page
        objectName: "lobbyPage"
        anchors.fill: parent
        opacity: view.matchId === "" ? 1 : 0
        visible: opacity > 0
        Behavior on opacity { NumberAnimation { duration: 400; easing.type: Easing.InOutQuad } }

        GamesBackground { anchors.fill: parent }

        Item {
            id: topBar
            x: 20
            y: 8
            width: parent.width - 40
            height: 40
            CircleGlassButton {
                objectName: "leaveRoom"
                symbol: "xmark"
                label: "Quitter le salon"
                onClicked: confirm.open()
            }
            Column {
                anchors.centerIn: parent
                spacing: 2
                KitText {
                    objectName: "lobbyTitle"
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: lobby.room.game.title
                    font.pixelSize: 16
                    font.weight: Font.Black
                }
                Row {
                    anchors.horizontalCenter: parent.horizontalCenter
                    spacing: 5
                    SymbolImage {
                        anchors.verticalCenter: parent.verticalCenter
                        name: lobby.room.isPublic ? "globe" : "lock.fill"
                        size: 10
                        color: VM.textSecondary
                    }
                    KitText {
                        objectName: "lobbyVisibility"
                        text: lobby.room.isPublic ? "Salon public" : "Salon privé"
                        font.pixelSize: 12
                        color: VM.textSecondary
                    }
                }
            }
            CircleGlassButton {
                objectName: "shareRoom"
                anchors.right: parent.right
                symbol: "square.and.arrow.up"
                label: "Partager le salon"
                onClicked: lobby.share()
            }
        }

        Flickable {
            id: scroll
            objectName: "lobbyScroll"
            anchors.top: topBar.bottom
            anchors.bottom: bottomBar.top
            width: parent.width
            contentHeight: column.height
            boundsBehavior: Flickable.StopAtBounds
            clip: true

            Column {
                id: column
                width: scroll.width
                topPadding: 18
                bottomPadding: 24
                spacing: 24

                VmCard {
                    x: 20
                    width: parent.width - 40
                    height: codeColumn.implicitHeight + 40
                    radius: 26
                    fill: VM.surface
                    Column {
                        id: codeColumn
                        anchors.centerIn: parent
                        spacing: 14
                        KitText {
                            anchors.horizontalCenter: parent.horizontalCenter
                            text: "CODE DU SALON"
                            font.pixelSize: 10
                            font.weight: Font.DemiBold
                            font.letterSpacing: 1.4
                            color: VM.textSecondary
                        }
                        Row {
                            objectName: "lobbyCode"
                            anchors.horizontalCenter: parent.horizontalCenter
                            spacing: 10
                            Repeater {
                                model: lobby.room.code.length
                                CodeBox {
                                    required property int index
                                    text: lobby.room.code.charAt(index)
                                }
                            }
                        }
                        KeyboardPressable {
                            objectName: "copyCode"
                            ringRadius: height / 2
                            anchors.horizontalCenter: parent.horizontalCenter
                            height: 36
                            onClicked: lobby.copyCode()
                            contentItem: Item {
                                implicitWidth: copyRow.implicitWidth + 32
                                VmGlass { anchors.fill: parent; radius: height / 2 }
                                Row {
                                    id: copyRow
                                    anchors.centerIn: parent
                                    spacing: 6
                                    readonly property color ink: lobby.copied ? VM.gamesAccent : "white"
                                    SymbolImage {
                                        anchors.verticalCenter: parent.verticalCenter
                                        name: lobby.copied ? "checkmark" : "doc.on.doc"
                                        size: 14
                                        color: copyRow.ink
                                    }
                                    KitText {
                                        objectName: "copyLabel"
                                        anchors.verticalCenter: parent.verticalCenter
                                        text: lobby.copied ? "Copié" : "Copier le code"
                                        font.pixelSize: 14
                                        font.weight: Font.DemiBold
                                        color: copyRow.ink
                                    }
                                }
                            }
                        }
                    }
                }

                Column {
                    width: parent.width
                    spacing: 12
                    Item {
                        x: 20
                        width: parent.width - 40
                        height: 26
                        KitText {
                            anchors.verticalCenter: parent.verticalCenter
                            text: "Joueurs"
                            font.pixelSize: 20
                            font.weight: Font.Bold
                        }
                        KitText {
                            objectName: "seatCount"
                            anchors.right: parent.right
                            anchors.verticalCenter: parent.verticalCenter
                            text: lobby.countText
                            font.pixelSize: 15
                            font.weight: Font.DemiBold
                            color: VM.textSecondary
                        }
                    }
                    Grid {
                        id: grid
                        x: 20
                        width: parent.width - 40
                        columns: 3
                        columnSpacing: 10
                        rowSpacing: 10
                        readonly property real cell: (width - 20) / 3
                        Repeater {
                            model: seats
                            Item {
                                id: cell
                                required property string key
                                required property string kind
                                required property string name
                                required property string userID
                                required property bool isHost
                                required property bool isReady
                                required property bool kickable
                                objectName: "seat_" + key
                                width: grid.cell
                                height: 124
                                opacity: 0
                                scale: 0.85
                                Component.onCompleted: { opacity = 1; scale = 1 }
                                Behavior on opacity { Spring { response: 0.45; dampingFraction: 0.8 } }
                                Behavior on scale { Spring { response: 0.45; dampingFraction: 0.8 } }
                                PlayerSeat {
                                    visible: cell.kind === "player"
                                    anchors.fill: parent
                                    name: cell.name
                                    isHost: cell.isHost
                                    isReady: cell.isReady
                                }
                                EmptySeat {
                                    visible: cell.kind === "empty"
                                    anchors.fill: parent
                                }
                                TapHandler {
                                    acceptedButtons: Qt.LeftButton | Qt.RightButton
                                    onLongPressed: cell.openMenu()
                                    onTapped: (point, button) => { if (button === Qt.RightButton) cell.openMenu() }
                                }
                                function openMenu() {
                                    if (kickable)
                                        seatMenu.popup(cell)
                                }
                                // A seat the host may empty takes the keyboard:
                                // Return or Space opens its menu under it, where
                                // the pointer has no place to give.
                                KeyboardArea {
                                    objectName: "seatKeys"
                                    visible: cell.kickable
                                    ringRadius: 20
                                    onActivated: seatMenu.popup(cell, 0, cell.height + 4)
                                }
                                KitMenu {
                                    id: seatMenu
                                    objectName: "seatMenu"
                                    KitMenuItem {
                                        objectName: "kickSeat"
                                        text: "Retirer du salon"
                                        onTriggered: lobby.remove(cell.userID)
                                    }
                                }
                            }
                        }
                    }
                    KeyboardPressable {
                        objectName: "addBot"
                        ringRadius: height / 2
                        visible: lobby.showsAddBot
                        x: 20
                        height: 38
                        onClicked: lobby.addBot()
                        contentItem: Item {
                            implicitWidth: botRow.implicitWidth + 32
                            VmGlass { anchors.fill: parent; radius: height / 2 }
                            Row {
                                id: botRow
                                anchors.centerIn: parent
                                spacing: 6
                                SymbolImage {
                                    anchors.verticalCenter: parent.verticalCenter
                                    name: "cpu"
                                    size: 14
                                }
                                KitText {
                                    anchors.verticalCenter: parent.verticalCenter
                                    text: "Ajouter un bot"
                                    font.pixelSize: 14
                                    font.weight: Font.DemiBold
                                }
                            }
                        }
                    }
                    KitText {
                        objectName: "lobbyStatus"
                        x: 24
                        width: parent.width - 48
                        wrapMode: Text.Wrap
                        text: lobby.statusLine
                        font.pixelSize: 14
                        color: VM.textSecondary
                    }
                }

                Column {
                    objectName: "inviteSection"
                    visible: lobby.showsInvite
                    width: parent.width
                    spacing: 12
                    KitText {
                        x: 20
                        text: "Inviter des amis"
                        font.pixelSize: 20
                        font.weight: Font.Bold
                    }
                    Flickable {
                        width: parent.width
                        height: 80
                        contentWidth: inviteRow.width + 40
                        flickableDirection: Flickable.HorizontalFlick
                        boundsBehavior: Flickable.StopAtBounds
                        clip: true
                        Row {
                            id: inviteRow
                            x: 20
                            spacing: 18
                            Repeater {
                                model: friends
                                KeyboardPressable {
                                    ringRadius: 16
                                    required property string friendId
                                    required property string name
                                    required property bool invited
                                    objectName: "invite_" + friendId
                                    enabled: !invited
                                    Accessible.name: invited ? name + " invité" : "Inviter " + name
                                    onClicked: lobby.invite(friendId)
                                    contentItem: Column {
                                        spacing: 6
                                        Avatar {
                                            objectName: "inviteAvatar"
                                            anchors.horizontalCenter: parent.horizontalCenter
                                            name: parent.parent.name
                                            size: 54
                                            showsOnline: true
                                            SymbolImage {
                                                visible: parent.parent.parent.invited
                                                anchors.right: parent.right
                                                anchors.bottom: parent.bottom
                                                name: "paperplane.circle.fill"
                                                size: 20
                                                color: VM.gamesAccent
                                            }
                                        }
                                        // A pseudo keeps to one line no wider than the
                                        // avatar and the gap to the next chip (72 px), so a
                                        // long one ends with an ellipsis instead of widening
                                        // the strip. Measured at 13 px: "Christophe" takes
                                        // 67 px and fits, "Jean-Baptiste" 86 and twenty wide
                                        // letters 247 are cut.
                                        KitText {
                                            objectName: "inviteName"
                                            anchors.horizontalCenter: parent.horizontalCenter
                                            width: Math.min(implicitWidth, 54 + inviteRow.spacing)
                                            elide: Text.ElideRight
                                            maximumLineCount: 1
                                            text: parent.parent.invited ? "Invité" : parent.parent.name
                                            font.pixelSize: 13
                                            color: parent.parent.invited ? VM.gamesAccent : VM.textSecondary
                                        }
                                    }
                                }
                            }
                        }
                    }
                }

                RoomSettingsSection {
                    width: parent.width
                    lobby: lobby
                }
            }
        }

        StatusBarFade { width: parent.width }

        Item {
            id: bottomBar
            anchors.bottom: parent.bottom
            width: parent.width
            height: 54 + 22
            Rectangle {
                anchors.fill: parent
                gradient: Gradient {
                    GradientStop { position: 0; color: Qt.rgba(VM.bg.r, VM.bg.g, VM.bg.b, 0) }
                    GradientStop { position: 1; color: VM.bg }
                }
            }
            KeyboardPressable {
                objectName: "startMatch"
                visible: lobby.isHost
                enabled: lobby.canStart
                x: 20
                y: 10
                width: parent.width - 40
                height: 54
                onClicked: lobby.startMatch()
                contentItem: Rectangle {
                    radius: height / 2
                    color: lobby.canStart ? VM.gamesAccent : VM.surfaceHigh
                    Row {
                        anchors.centerIn: parent
                        spacing: 8
                        readonly property color ink: lobby.canStart ? VM.bg : VM.textTertiary
                        SymbolImage {
                            anchors.verticalCenter: parent.verticalCenter
                            name: "play.fill"
                            size: 14
                            color: parent.ink
                        }
                        KitText {
                            anchors.verticalCenter: parent.verticalCenter
                            text: "Lancer la partie"
                            font.pixelSize: 16
                            font.weight: Font.Bold
                            color: parent.ink
                        }
                    }
                }
            }
            KeyboardPressable {
                objectName: "readyButton"
                visible: !lobby.isHost
                x: 20
                y: 10
                width: parent.width - 40
                height: 54
                onClicked: lobby.toggleReady()
                contentItem: Rectangle {
                    radius: height / 2
                    color: lobby.ready ? VM.surfaceHigh : VM.gamesAccent
                    Row {
                        anchors.centerIn: parent
                        spacing: 8
                        readonly property color ink: lobby.ready ? "white" : VM.bg
                        SymbolImage {
                            anchors.verticalCenter: parent.verticalCenter
                            name: lobby.ready ? "checkmark" : "hand.thumbsup.fill"
                            size: 14
                            color: parent.ink
                        }
                        KitText {
                            objectName: "readyLabel"
                            anchors.verticalCenter: parent.verticalCenter
                            text: lobby.ready ? "Prêt · toucher pour annuler" : "Je suis prêt"
                            font.pixelSize: 16
                            font.weight: Font.Bold
                            color: parent.ink
                        }
                    }
                }
            }
        }
    }

    Loader {
        id: launch
        objectName: "roomLaunch"
        anchors.fill: parent
        // Rebuilt on the next turn of the event loop: the match may be left
        // from a tap inside the launch, which must not go under its click.
        active: false
        property var shownMatch
        readonly property string wanted: view.matchId
        onWantedChanged: Qt.callLater(follow)
        function follow() {
            active = false
            shownMatch = view.store ? view.store.roomMatch : null
            active = wanted !== ""
        }
        sourceComponent: GameLaunchView {
            store: view.store
            config: launch.shownMatch
            exitLabel: "Retour au salon"
            onExit: lobby.backToRoom()
            hasExit: true
        }
    }

    ConfirmDialog {
        id: confirm
        objectName: "leaveConfirm"
        title: "Quitter le salon ?"
        message: lobby.leaveMessage
        confirmText: "Quitter"
        cancelText: "Rester"
        destructive: true
        onConfirmed: lobby.leave()
    }
}

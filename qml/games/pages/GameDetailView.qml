import QtQuick
import Velmorra
import Velmorra.Shell
import Velmorra.Hub

// One game's page: what it is, the ways to play it, its live public rooms
// (watched while the page is shown), its rules and the player's figures.
PushedPage {
    id: detail
    property var game
    property var store

    GameRoomsModel {
        id: rooms
        store: detail.store
        gameId: detail.game ? detail.game.id : ""
    }
    readonly property var stats: store && game ? Hub.stats(store.progress, game.id) : ({})
    readonly property int players: store && game ? store.players(game) : 0
    backLabel: "Retour"

    // One viewer registration for as long as the page is on the stack.
    Component.onCompleted: if (store) store.watchPublicRooms()
    Component.onDestruction: if (store) store.unwatchPublicRooms()

    function setSheet(kind) { Hub.openSheet(store, kind, game) }

    Flickable {
        objectName: "detailScroll"
        anchors.fill: parent
        // Scrolled content stays under the back button, never over it.
        clip: true
        contentHeight: column.implicitHeight
        boundsBehavior: Flickable.StopAtBounds
        Column {
            id: column
            width: parent.width
            topPadding: 12
            bottomPadding: 32
            spacing: 28

            Column {
                x: 20
                width: parent.width - 40
                spacing: 16
                Row {
                    width: parent.width
                    spacing: 16
                    GameGlyph { game: detail.game; size: 74 }
                    Column {
                        width: parent.width - 74 - 16
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: 4
                        Row {
                            spacing: 8
                            KitText {
                                anchors.verticalCenter: parent.verticalCenter
                                text: detail.game ? detail.game.familyTitle.toUpperCase() : ""
                                font.pixelSize: 10
                                font.weight: Font.DemiBold
                                font.letterSpacing: 1.3
                                color: VM.gamesAccent
                            }
                            BadgeLabel {
                                objectName: "detailBadge"
                                visible: detail.game && detail.game.badge !== ""
                                anchors.verticalCenter: parent.verticalCenter
                                text: detail.game ? detail.game.badge : ""
                            }
                        }
                        KitText {
                            objectName: "detailTitle"
                            width: parent.width
                            text: detail.game ? detail.game.title : ""
                            font.pixelSize: 28
                            font.weight: Font.Black
                            fontSizeMode: Text.HorizontalFit
                            minimumPixelSize: 17
                            elide: Text.ElideRight
                        }
                        KitText {
                            text: detail.game ? detail.game.summary : ""
                            font.pixelSize: 14
                            color: VM.textSecondary
                        }
                    }
                }
                KitText {
                    width: parent.width
                    wrapMode: Text.WordWrap
                    text: detail.game ? detail.game.tagline : ""
                    font.pixelSize: 16
                    color: Qt.rgba(1, 1, 1, 0.82)
                }
            }

            Column {
                x: 20
                width: parent.width - 40
                spacing: 10
                KeyboardPressable {
                    objectName: "quickMatch"
                    width: parent.width
                    onClicked: {
                        Haptics.impact("medium")
                        detail.setSheet("matchmaking")
                    }
                    contentItem: Rectangle {
                        implicitHeight: 56
                        radius: 28
                        color: VM.gamesAccent
                        Row {
                            anchors.centerIn: parent
                            spacing: 8
                            SymbolImage {
                                anchors.verticalCenter: parent.verticalCenter
                                name: "play.fill"
                                size: 14
                                font.weight: Font.Bold
                                color: VM.bg
                            }
                            KitText {
                                anchors.verticalCenter: parent.verticalCenter
                                text: "Partie rapide"
                                font.pixelSize: 17
                                font.weight: Font.Bold
                                color: VM.bg
                            }
                            KitText {
                                objectName: "quickMatchPlayers"
                                anchors.verticalCenter: parent.verticalCenter
                                text: "· " + detail.players + " joueurs"
                                font.pixelSize: 15
                                font.weight: Font.Medium
                                color: VM.bg
                                opacity: 0.7
                            }
                        }
                    }
                }
                Row {
                    width: parent.width
                    spacing: 10
                    Repeater {
                        model: [
                            { symbol: "plus", title: "Créer un salon", sheet: "createRoom" },
                            { symbol: "number", title: "Rejoindre par code", sheet: "joinCode" }
                        ]
                        delegate: KeyboardPressable {
                            objectName: "detail_" + modelData.sheet
                            ringRadius: height / 2
                            width: (parent.width - 10) / 2
                            onClicked: {
                                Haptics.selection()
                                detail.setSheet(modelData.sheet)
                            }
                            contentItem: Item {
                                implicitHeight: 50
                                VmGlass { anchors.fill: parent; radius: height / 2 }
                                Row {
                                    anchors.centerIn: parent
                                    spacing: 8
                                    SymbolImage {
                                        anchors.verticalCenter: parent.verticalCenter
                                        name: modelData.symbol
                                        size: 14
                                        font.weight: Font.DemiBold
                                    }
                                    KitText {
                                        anchors.verticalCenter: parent.verticalCenter
                                        text: modelData.title
                                        font.pixelSize: 15
                                        font.weight: Font.DemiBold
                                    }
                                }
                            }
                        }
                    }
                }
                PartyButton {
                    objectName: "partyButton"
                    visible: detail.game && Hub.showsParty(detail.game.id)
                    width: parent.width
                    onClicked: {
                        Haptics.impact("medium")
                        Hub.startParty(detail.store)
                    }
                }
            }

            VmCard {
                objectName: "engineNote"
                visible: detail.game && Hub.showsEngineNote(detail.game.id)
                x: 20
                width: parent.width - 40
                height: note.implicitHeight + 28
                radius: 18
                fill: VM.surface
                SymbolImage {
                    x: 14
                    y: 14
                    name: "hammer"
                    size: 14
                    color: VM.textSecondary
                }
                KitText {
                    id: note
                    x: 14 + 14 + 10
                    y: 14
                    width: parent.width - x - 14
                    wrapMode: Text.WordWrap
                    text: "Moteur de jeu en préparation : les salons et le lancement fonctionnent, la partie elle-même arrive bientôt."
                    font.pixelSize: 13
                    color: VM.textSecondary
                }
            }

            Column {
                width: parent.width
                spacing: 12
                ShelfHeader {
                    width: parent.width
                    title: "Salons publics"
                    hasAction: true
                    onAction: detail.setSheet("publicRooms")
                }
                VmCard {
                    objectName: "noRooms"
                    visible: rooms.count === 0
                    x: 20
                    width: parent.width - 40
                    height: empty.implicitHeight + 44
                    radius: 22
                    fill: VM.surface
                    Column {
                        id: empty
                        anchors.centerIn: parent
                        spacing: 12
                        KitText {
                            anchors.horizontalCenter: parent.horizontalCenter
                            text: "Aucun salon public ouvert pour l'instant."
                            font.pixelSize: 14
                            color: VM.textSecondary
                        }
                        KeyboardPressable {
                            objectName: "createFirst"
                            anchors.horizontalCenter: parent.horizontalCenter
                            onClicked: detail.setSheet("createRoom")
                            contentItem: Rectangle {
                                implicitWidth: firstText.implicitWidth + 36
                                implicitHeight: 38
                                radius: 19
                                color: VM.gamesAccent
                                KitText {
                                    id: firstText
                                    anchors.centerIn: parent
                                    text: "Créer le premier"
                                    font.pixelSize: 14
                                    font.weight: Font.Bold
                                    color: VM.bg
                                }
                            }
                        }
                    }
                }
                GroupCard {
                    objectName: "roomList"
                    visible: rooms.count > 0
                    width: parent.width
                    Repeater {
                        model: rooms
                        delegate: Column {
                            id: entry
                            required property int index
                            required property var room
                            required property string code
                            width: parent ? parent.width : 0
                            RowDivider { visible: index > 0 }
                            RoomRow {
                                objectName: "room_" + code
                                room: entry.room
                                onJoin: detail.store.join(code)
                            }
                        }
                    }
                }
            }

            Column {
                width: parent.width
                spacing: 12
                ShelfHeader { width: parent.width; title: "Règles" }
                GroupCard {
                    width: parent.width
                    Repeater {
                        model: detail.game ? detail.game.rules : []
                        delegate: Column {
                            width: parent ? parent.width : 0
                            Rectangle {
                                visible: index > 0
                                x: 58
                                width: parent.width - 58
                                height: 1
                                color: VM.hairline
                            }
                            Item {
                                width: parent.width
                                height: Math.max(26, ruleText.implicitHeight) + 26
                                Rectangle {
                                    x: 16
                                    y: 13
                                    width: 26
                                    height: 26
                                    radius: 13
                                    color: Qt.rgba(VM.gamesAccent.r, VM.gamesAccent.g, VM.gamesAccent.b, 0.13)
                                    KitText {
                                        anchors.centerIn: parent
                                        text: index + 1
                                        font.pixelSize: 14
                                        font.weight: Font.ExtraBold
                                        color: VM.gamesAccent
                                    }
                                }
                                KitText {
                                    id: ruleText
                                    x: 16 + 26 + 14
                                    y: 13
                                    width: parent.width - x - 16
                                    wrapMode: Text.WordWrap
                                    text: modelData
                                    font.pixelSize: 15
                                    color: Qt.rgba(1, 1, 1, 0.9)
                                }
                            }
                        }
                    }
                }
            }

            Column {
                width: parent.width
                spacing: 12
                ShelfHeader { width: parent.width; title: "Tes stats" }
                Row {
                    x: 20
                    width: parent.width - 40
                    spacing: 12
                    MiniStat { objectName: "statPlayed"; width: (parent.width - 24) / 3; value: detail.stats.played || ""; label: "Parties" }
                    MiniStat { objectName: "statWins"; width: (parent.width - 24) / 3; value: detail.stats.wins || ""; label: "Victoires" }
                    MiniStat { objectName: "statBest"; width: (parent.width - 24) / 3; value: detail.stats.best || ""; label: "Record" }
                }
            }
        }
    }
}

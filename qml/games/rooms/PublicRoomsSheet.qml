import QtQuick
import Velmorra
import Velmorra.Shell
import Velmorra.Hub

// The open public rooms of every game, narrowed by a row of game chips; a
// row joins its room, the last button opens the create-room sheet. The
// sheet watches the store's live list while it is shown.
Item {
    id: sheet
    property var store
    property string gameId

    PublicRoomsFilter {
        id: filter
        store: sheet.store
        filterID: sheet.gameId
    }
    Component.onCompleted: filter.start()

    KeyedList {
        id: chipList
        keyRole: "gameId"
        roles: ["gameId", "title", "on"]
        rows: filter.chips
    }
    KeyedList {
        id: roomList
        keyRole: "code"
        roles: ["code", "room"]
        rows: filter.rooms
    }

    Rectangle { anchors.fill: parent; color: VM.bg }

    Item {
        id: header
        x: 20
        y: 30
        width: parent.width - 40
        height: titles.height
        Column {
            id: titles
            spacing: 4
            Row {
                KitText {
                    text: "Salons publics"
                    font.pixelSize: 26
                    font.weight: Font.Black
                }
                KitText {
                    text: "."
                    font.pixelSize: 26
                    font.weight: Font.Black
                    color: VM.gamesAccent
                }
            }
            KitText {
                objectName: "roomsCount"
                text: filter.countText
                font.pixelSize: 14
                color: VM.textSecondary
            }
        }
        CircleGlassButton {
            objectName: "refreshRooms"
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            symbol: "arrow.clockwise"
            label: "Actualiser"
            onClicked: filter.refresh()
        }
    }

    Flickable {
        id: chips
        anchors.top: header.bottom
        anchors.topMargin: 18
        width: parent.width
        height: 36
        contentWidth: chipRow.width + 40
        flickableDirection: Flickable.HorizontalFlick
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        Row {
            id: chipRow
            x: 20
            spacing: 8
            Repeater {
                model: chipList
                KeyboardPressable {
                    required property string gameId
                    required property string title
                    required property bool on
                    objectName: "filter_" + (gameId === "" ? "all" : gameId)
                    height: 36
                    Accessible.selected: on
                    onClicked: {
                        Haptics.selection()
                        filter.filterID = gameId
                    }
                    contentItem: Rectangle {
                        implicitWidth: chipText.implicitWidth + 32
                        radius: height / 2
                        color: parent.on ? VM.gamesAccent : VM.surface
                        border.width: parent.on ? 0 : 1
                        border.color: VM.hairline
                        KitText {
                            id: chipText
                            anchors.centerIn: parent
                            text: parent.parent.title
                            font.pixelSize: 14
                            font.weight: Font.DemiBold
                            color: parent.parent.on ? VM.bg : Qt.rgba(1, 1, 1, 0.85)
                        }
                    }
                }
            }
        }
    }

    Flickable {
        id: flick
        anchors.top: chips.bottom
        anchors.topMargin: 18
        anchors.bottom: parent.bottom
        width: parent.width
        contentHeight: list.height
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        Column {
            id: list
            width: parent.width
            spacing: 16
            bottomPadding: 24
            KitText {
                objectName: "noRoomsText"
                visible: roomList.count === 0
                anchors.horizontalCenter: parent.horizontalCenter
                topPadding: 30
                text: "Aucun salon ouvert pour ce jeu."
                font.pixelSize: 15
                color: VM.textSecondary
            }
            LazyGroupCard {
                objectName: "publicRoomList"
                visible: roomList.count > 0
                width: parent.width
                scroll: flick
                rows: roomList
                delegate: Item {
                    id: roomSlot
                    required property string code
                    required property var room
                    required property int index
                    width: ListView.view.width
                    height: roomRow.height
                    RowDivider { y: -height; visible: roomSlot.index > 0 }
                    RoomRow {
                        id: roomRow
                        objectName: "publicRoom_" + roomSlot.code
                        room: roomSlot.room
                        showsGame: true
                        onJoin: filter.join(roomSlot.code)
                    }
                }
            }
            KeyboardPressable {
                objectName: "createOwnRoom"
                ringRadius: height / 2
                x: 20
                width: parent.width - 40
                height: 50
                onClicked: filter.create()
                contentItem: Item {
                    VmGlass { anchors.fill: parent; radius: height / 2 }
                    Row {
                        anchors.centerIn: parent
                        spacing: 8
                        SymbolImage {
                            anchors.verticalCenter: parent.verticalCenter
                            name: "plus"
                            size: 15
                        }
                        KitText {
                            anchors.verticalCenter: parent.verticalCenter
                            text: "Créer mon salon"
                            font.pixelSize: 15
                            font.weight: Font.DemiBold
                        }
                    }
                }
            }
        }
    }
}

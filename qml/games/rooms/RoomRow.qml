import QtQuick
import Velmorra
import Velmorra.Shell
import Velmorra.Hub

// One open room: the game or its host, its settings or its host's name, the
// seat gauge, and "Rejoindre" (or "Complet", inert, when no seat is left).
Item {
    id: row
    property var room
    property bool showsGame: false
    signal join()

    readonly property bool full: room ? Hub.isFull(room) : true
    width: parent ? parent.width : 0
    implicitHeight: Math.max(42, texts.implicitHeight) + 24

    Loader {
        id: art
        x: 16
        width: 42
        height: 42
        anchors.verticalCenter: parent.verticalCenter
        sourceComponent: row.showsGame ? glyph : host
    }
    Component {
        id: glyph
        GameGlyph { game: row.room.game; size: 42 }
    }
    Component {
        id: host
        Avatar { name: row.room.hostName; size: 42 }
    }
    Column {
        id: texts
        x: art.x + art.width + 14
        width: button.x - 8 - x
        anchors.verticalCenter: parent.verticalCenter
        spacing: 3
        KitText {
            objectName: "roomTitle"
            width: parent.width
            elide: Text.ElideRight
            text: row.room ? (row.showsGame ? row.room.game.title : "Salon de " + row.room.hostName) : ""
            font.pixelSize: 15
            font.weight: Font.DemiBold
        }
        KitText {
            objectName: "roomLine"
            width: parent.width
            elide: Text.ElideRight
            text: row.room ? (row.showsGame ? "par " + row.room.hostName : Hub.settingsLine(row.room)) : ""
            font.pixelSize: 13
            color: VM.textSecondary
        }
        SeatBar {
            topPadding: 3
            filled: row.room ? row.room.players.length : 0
            total: row.room ? row.room.maxPlayers : 0
        }
    }
    KeyboardPressable {
        id: button
        objectName: "roomJoin"
        anchors.right: parent.right
        anchors.rightMargin: 16
        anchors.verticalCenter: parent.verticalCenter
        enabled: !row.full
        onClicked: {
            Haptics.impact("medium")
            row.join()
        }
        contentItem: Rectangle {
            implicitWidth: joinText.implicitWidth + 28
            implicitHeight: 34
            radius: 17
            color: row.full ? VM.surfaceHigh : VM.gamesAccent
            KitText {
                id: joinText
                anchors.centerIn: parent
                text: row.full ? "Complet" : "Rejoindre"
                font.pixelSize: 13
                font.weight: Font.Bold
                color: row.full ? VM.textTertiary : VM.bg
            }
        }
    }
}

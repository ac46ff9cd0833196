import QtQuick
import Velmorra
import Velmorra.Shell
import Velmorra.Hub
import Velmorra.Profile

// One finished match: the game's glyph and title, the players and how long
// ago, the rank and the XP earned.
Item {
    id: row
    property var record
    readonly property var game: record ? Catalog.named(record.gameID) : null

    implicitHeight: 42 + 24
    height: implicitHeight

    Row {
        x: 16
        width: parent.width - 32
        anchors.verticalCenter: parent.verticalCenter
        spacing: 14
        GameGlyph { game: row.game; size: 42; anchors.verticalCenter: parent.verticalCenter }
        Column {
            width: parent.width - 42 - 14 - 14 - Math.max(8, trailing.width)
            anchors.verticalCenter: parent.verticalCenter
            spacing: 2
            KitText {
                objectName: "historyTitle"
                width: parent.width
                elide: Text.ElideRight
                text: row.game ? row.game.title : ""
                font.pixelSize: 15
                font.weight: Font.Black
            }
            KitText {
                objectName: "historyLine"
                width: parent.width
                elide: Text.ElideRight
                text: row.record ? Profile.playersLine(row.record.players, row.record.date, Minute.now) : ""
                font.pixelSize: 13
                color: VM.textSecondary
            }
        }
        Column {
            id: trailing
            anchors.verticalCenter: parent.verticalCenter
            spacing: 2
            KitText {
                objectName: "historyRank"
                anchors.right: parent.right
                text: row.record ? Profile.rankText(row.record.rank) : ""
                font.pixelSize: 15
                font.weight: Font.Black
                color: row.record && row.record.rank === 1 ? VM.gamesAccent : Qt.rgba(1, 1, 1, 0.85)
            }
            KitText {
                objectName: "historyXp"
                anchors.right: parent.right
                text: row.record ? Profile.xpGain(row.record.xp) : ""
                font.pixelSize: 12
                color: VM.textSecondary
            }
        }
    }
}

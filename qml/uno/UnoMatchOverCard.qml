import QtQuick
import Velmorra
import Velmorra.Shell
import Velmorra.Uno

// The end of the match: my place, my rounds and points, the XP earned, the
// rematch (where offered) and the way out.
Item {
    id: card
    property UnoGameModel game
    property string exitLabel

    Rectangle { anchors.fill: parent; color: Qt.rgba(0, 0, 0, 0.6) }
    TapHandler {}
    Rectangle {
        anchors.centerIn: parent
        width: column.implicitWidth + 68
        height: column.implicitHeight + 44
        radius: 30
        color: VM.surfaceHigh
        Column {
            id: column
            anchors.centerIn: parent
            spacing: 14
            KitText {
                objectName: "matchOverTitle"
                anchors.horizontalCenter: parent.horizontalCenter
                text: card.game.matchOverTitle
                font.pixelSize: 28
                font.weight: Font.Black
            }
            KitText {
                anchors.horizontalCenter: parent.horizontalCenter
                text: card.game.matchSummary
                font.pixelSize: 14
                color: VM.textSecondary
            }
            KitText {
                objectName: "earnedXp"
                anchors.horizontalCenter: parent.horizontalCenter
                visible: card.game.earned !== undefined && card.game.earned !== null
                text: "+" + card.game.earned + " XP"
                font.pixelSize: 15
                font.weight: Font.Bold
                color: VM.gamesAccent
            }
            Row {
                anchors.horizontalCenter: parent.horizontalCenter
                spacing: 12
                UnoPill {
                    objectName: "rematch"
                    width: 150
                    visible: card.game.rematchOffered
                    title: card.game.rematchLabel
                    symbol: "arrow.clockwise"
                    prominent: true
                    onClicked: card.game.rematch()
                }
                UnoPill {
                    objectName: "exitMatch"
                    width: 190
                    title: card.exitLabel
                    onClicked: card.game.exit()
                }
            }
        }
    }
}

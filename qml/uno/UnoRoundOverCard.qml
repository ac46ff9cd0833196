import QtQuick
import Velmorra
import Velmorra.Shell
import Velmorra.Uno

// The end of a round: which round, who won it and for how many points, and
// offline the way on to the next round.
Item {
    id: card
    property UnoGameModel game

    Rectangle { anchors.fill: parent; color: Qt.rgba(0, 0, 0, 0.55) }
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
                anchors.horizontalCenter: parent.horizontalCenter
                text: card.game.roundOverTitle
                font.pixelSize: 11
                font.weight: Font.DemiBold
                font.letterSpacing: 1.4
                color: VM.gamesAccent
            }
            KitText {
                objectName: "roundOverHeadline"
                anchors.horizontalCenter: parent.horizontalCenter
                text: card.game.roundOverHeadline
                font.pixelSize: 24
                font.weight: Font.Black
            }
            KitText {
                anchors.horizontalCenter: parent.horizontalCenter
                text: card.game.roundOverPoints
                font.pixelSize: 15
                font.weight: Font.Bold
                color: VM.gamesAccent
            }
            UnoPill {
                objectName: "nextRound"
                anchors.horizontalCenter: parent.horizontalCenter
                width: 260
                visible: !card.game.online
                title: card.game.nextRoundLabel
                prominent: true
                onClicked: card.game.engine.continueAfterRound()
            }
            KitText {
                anchors.horizontalCenter: parent.horizontalCenter
                visible: card.game.online
                text: card.game.nextRoundLabel
                font.pixelSize: 14
                font.weight: Font.DemiBold
                color: VM.textSecondary
            }
        }
    }
}

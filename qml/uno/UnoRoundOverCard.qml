import QtQuick
import QtQuick.Controls
import Velmorra
import Velmorra.Shell
import Velmorra.Uno

// The end of a round: which round, who won it and for how many points, the
// standings, and offline the way on (online the server deals the next round).
Item {
    id: card
    property UnoGameModel game
    // The card keeps 20 from the window's edges: the standings share the
    // width left inside it, and a pseudo wider than its share ends with an
    // ellipsis.
    readonly property real nameRoom: {
        const count = Math.max(1, card.game.standings.length)
        return (card.width - 2 * 20 - 68 - standings.spacing * (count - 1)) / count
    }

    Rectangle { anchors.fill: parent; color: Qt.rgba(0, 0, 0, 0.55) }
    TapHandler {}
    // Opaque: no blur sits behind the glass here, and the table must not show through the text.
    Rectangle {
        objectName: "roundOverCard"
        color: VM.surfaceHigh
        border.width: 1
        border.color: Qt.rgba(1, 1, 1, 0.08)
        anchors.centerIn: parent
        width: column.implicitWidth + 68
        height: column.implicitHeight + 44
        radius: 30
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
            Item {
                anchors.horizontalCenter: parent.horizontalCenter
                width: standings.implicitWidth
                height: standings.implicitHeight + 4
                Row {
                    id: standings
                    objectName: "roundStandings"
                    y: 4
                    spacing: 22
                    Repeater {
                        model: card.game.standings
                        delegate: Column {
                            required property var modelData
                            spacing: 5
                            Avatar {
                                anchors.horizontalCenter: parent.horizontalCenter
                                name: modelData.name
                                size: 42
                            }
                            KitText {
                                objectName: "standingName"
                                anchors.horizontalCenter: parent.horizontalCenter
                                width: Math.min(implicitWidth, card.nameRoom)
                                elide: Text.ElideRight
                                maximumLineCount: 1
                                text: modelData.name
                                font.pixelSize: 13
                                font.weight: Font.DemiBold
                            }
                            KitText {
                                anchors.horizontalCenter: parent.horizontalCenter
                                text: modelData.score + " pts"
                                font.pixelSize: 12
                                color: VM.textSecondary
                            }
                        }
                    }
                }
            }
            Item {
                anchors.horizontalCenter: parent.horizontalCenter
                width: 260
                height: 54
                PressableStyle {
                    objectName: "nextRound"
                    y: 4
                    visible: !card.game.online
                    width: 260
                    height: 50
                    Accessible.name: card.game.nextRoundLabel
                    onClicked: card.game.engine.continueAfterRound()
                    contentItem: Rectangle {
                        radius: 25
                        color: VM.gamesAccent
                        KitText {
                            anchors.centerIn: parent
                            text: card.game.nextRoundLabel
                            font.pixelSize: 16
                            font.weight: Font.Bold
                            color: VM.bg
                        }
                    }
                }
                Row {
                    objectName: "roundWaiting"
                    anchors.centerIn: parent
                    anchors.verticalCenterOffset: 2
                    visible: card.game.online
                    spacing: 10
                    BusyIndicator {
                        anchors.verticalCenter: parent.verticalCenter
                        running: parent.visible
                        width: 24
                        height: 24
                        palette.dark: VM.gamesAccent
                    }
                    KitText {
                        anchors.verticalCenter: parent.verticalCenter
                        text: card.game.nextRoundLabel
                        font.pixelSize: 14
                        font.weight: Font.DemiBold
                        color: VM.textSecondary
                    }
                }
            }
        }
    }
}

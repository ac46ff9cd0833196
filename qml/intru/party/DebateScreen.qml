import QtQuick
import Velmorra
import Velmorra.Shell
import Velmorra.Intru

// The debate before the vote: a countdown when the party has one (at zero
// nothing happens), the players still in the game, and the vote's button.
Item {
    id: root
    property var game
    property var table

    readonly property bool timed: game ? !isNaN(game.debateEnds.getTime()) : false

    Column {
        anchors.fill: parent
        readonly property real gap: Math.max(0, (height - heading.height - 220 - 40 - button.height) / 2)
        Item { width: 1; height: parent.gap }
        ScreenTitle {
            id: heading
            objectName: "debate"
            kicker: "DÉBAT"
            title: "Qui ment ?"
            subtitle: "Accusez, défendez-vous, comparez les indices. Puis passez au vote."
        }
        Item {
            width: parent.width
            height: 220
            IntruTimerRing {
                objectName: "debateRing"
                visible: root.timed
                anchors.centerIn: parent
                endsAt: root.timed ? root.game.debateEnds : undefined
                total: root.table ? root.table.debateSeconds : 0
                size: 150
            }
            SymbolImage {
                objectName: "debateBubbles"
                visible: !root.timed
                anchors.centerIn: parent
                name: "bubble.left.and.bubble.right.fill"
                size: 64
                font.weight: Font.Light
                color: VM.gamesAccent
                SequentialAnimation on opacity {
                    running: !root.timed
                    loops: Animation.Infinite
                    NumberAnimation { to: 0.45; duration: 700; easing.type: Easing.InOutQuad }
                    NumberAnimation { to: 1; duration: 700; easing.type: Easing.InOutQuad }
                }
            }
        }
        Row {
            anchors.horizontalCenter: parent.horizontalCenter
            height: 40
            spacing: -10
            Repeater {
                model: root.table ? root.table.alive : []
                Rectangle {
                    required property var modelData
                    width: 40
                    height: 40
                    radius: 20
                    color: VM.bg
                    Avatar {
                        anchors.centerIn: parent
                        name: modelData.name
                        size: 36
                    }
                }
            }
        }
        Item { width: 1; height: parent.gap }
        PrimaryButton {
            id: button
            objectName: "startVote"
            title: "Passer au vote"
            symbol: "hand.point.up.left.fill"
            tint: Qt.rgba(1, 77 / 255, 109 / 255, 1)
            onClicked: root.game.startVote()
        }
    }
}

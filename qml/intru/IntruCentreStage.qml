import QtQuick
import Velmorra
import Velmorra.Shell
import Velmorra.Intru

// The middle of the table by phase: hide your screen while dealing, the
// clue just spoken and who is writing, the ballot count, or the spared
// panel. A new spoken clue replaces the card with its own entrance.
Item {
    id: stage
    property IntruGameModel game
    readonly property var engine: game.engine
    readonly property string content: game.centreStage

    Column {
        objectName: "intruHide"
        anchors.centerIn: parent
        visible: stage.content === "hide"
        spacing: 10
        IntruThemeTag { anchors.horizontalCenter: parent.horizontalCenter; game: stage.game }
        SymbolImage {
            anchors.horizontalCenter: parent.horizontalCenter
            name: "eye.trianglebadge.exclamationmark"
            size: 30
            color: VM.gamesAccent
        }
        KitText {
            anchors.horizontalCenter: parent.horizontalCenter
            text: "Cache ton écran"
            font.pixelSize: 15
            font.weight: Font.DemiBold
            color: Qt.rgba(1, 1, 1, 0.8)
        }
    }

    Column {
        objectName: "intruCluesStage"
        anchors.centerIn: parent
        width: parent.width
        visible: stage.content === "clues"
        spacing: 12
        Item {
            width: parent.width
            height: 96
            Presence {
                id: spoken
                anchors.fill: parent
                when: stage.game.showsSpoken
                key: stage.engine && stage.engine.hasSpoken ? String(stage.engine.spoken.id) : ""
                fromScale: 0.4
                component: IntruSpokenCard {
                    readonly property var row: stage.engine && stage.engine.hasSpoken ? stage.game.seatRows[stage.engine.spoken.seat] : null
                    objectName: "intruSpokenCard"
                    anchors.centerIn: parent
                    width: Math.min(parent.width, 240)
                    seat: row ? { name: row.name, isMe: row.isMe } : ({})
                    text: stage.engine && stage.engine.hasSpoken ? stage.engine.spoken.text : ""
                    pass: stage.engine !== null && stage.engine.hasSpoken && stage.engine.spoken.pass
                }
            }
            Column {
                id: firstClue
                anchors.horizontalCenter: parent.horizontalCenter
                visible: !stage.game.showsSpoken
                spacing: 8
                IntruThemeTag { anchors.horizontalCenter: parent.horizontalCenter; game: stage.game }
                KitText {
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: "Premier indice…"
                    font.pixelSize: 15
                    font.weight: Font.DemiBold
                    color: VM.textSecondary
                }
            }
        }
        IntruThinkingLine {
            objectName: "intruThinking"
            anchors.horizontalCenter: parent.horizontalCenter
            visible: stage.game.thinkingName !== ""
            name: stage.game.thinkingName
            mine: stage.game.thinkingMine
        }
    }

    Column {
        objectName: "intruBallot"
        anchors.centerIn: parent
        visible: stage.content === "vote"
        spacing: 6
        SymbolImage {
            anchors.horizontalCenter: parent.horizontalCenter
            name: stage.game.blindVote ? "eye.slash.fill" : "hand.point.up.left.fill"
            size: 24
            color: Qt.rgba(1, 77 / 255, 109 / 255, 1)
            SequentialAnimation on opacity {
                running: stage.content === "vote"
                loops: Animation.Infinite
                NumberAnimation { to: 0.45; duration: 700 }
                NumberAnimation { to: 1; duration: 700 }
            }
        }
        KitText {
            objectName: "intruBallotCount"
            anchors.horizontalCenter: parent.horizontalCenter
            text: stage.game.ballotCount
            font.pixelSize: 30
            font.weight: Font.Black
        }
        KitText {
            anchors.horizontalCenter: parent.horizontalCenter
            text: stage.game.blindVote ? "votes secrets" : "ont voté"
            font.pixelSize: 13
            font.weight: Font.DemiBold
            color: VM.textSecondary
        }
    }

    Column {
        objectName: "intruSpared"
        anchors.centerIn: parent
        width: parent.width
        visible: stage.content === "spared"
        spacing: 8
        SymbolImage {
            anchors.horizontalCenter: parent.horizontalCenter
            name: "shield.lefthalf.filled"
            size: 34
            color: Qt.rgba(1, 1, 1, 0.85)
        }
        KitText {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            text: "Personne n'est éliminé"
            font.pixelSize: 17
            font.weight: Font.Black
        }
        KitText {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: "La table hésite… on continue."
            font.pixelSize: 13
            color: VM.textSecondary
        }
    }
}

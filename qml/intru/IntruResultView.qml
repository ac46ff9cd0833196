import QtQuick
import Velmorra
import Velmorra.Shell
import Velmorra.Intru

// The end of an online match, over the screen's backdrop: the local
// player's place and points, the XP the server granted, the standings, and
// "Revanche" (quick matches) and the exit. A player missing from the
// standings sees the neutral "Bien joué", no crown and no confetti.
//   standings: the seats in final order, each {index, name, isMe, score}
//   myRank: the engine's place of the local seat (1-based)
//   myScore: the local seat's score, 0 without one
//   rounds: the match's number of rounds
//   earned: the XP granted, -1 for none (no pill)
//   exitLabel: the exit button's caption
//   showsRematch: offer "Revanche"
//   rematch(), quit(): the two buttons
Item {
    id: view
    property var standings: []
    property int myRank: 1
    property int myScore: 0
    property int rounds: 0
    property int earned: -1
    property string exitLabel
    property bool showsRematch: false
    signal rematch()
    signal quit()

    readonly property bool ranked: standings.some(s => s.isMe)
    readonly property var look: IntruOnline.result(myRank, ranked, myScore, rounds, earned)

    Column {
        id: stack
        width: parent.width
        anchors.top: parent.top
        anchors.topMargin: 20

        SymbolImage {
            objectName: "rankIcon"
            anchors.horizontalCenter: parent.horizontalCenter
            name: view.look.symbol
            size: 34
            font.weight: Font.Light
            color: view.look.gold ? VM.gold : VM.gamesAccent
        }
        Item { width: 1; height: 10 }
        KitText {
            objectName: "rankTitle"
            anchors.horizontalCenter: parent.horizontalCenter
            text: view.look.title
            font.pixelSize: 34
            font.weight: Font.Black
        }
        Item { width: 1; height: 6 }
        KitText {
            objectName: "scoreLine"
            anchors.horizontalCenter: parent.horizontalCenter
            text: view.look.scoreLine
            font.pixelSize: 15
            color: VM.textSecondary
        }
        Item {
            width: parent.width
            height: view.earned >= 0 ? 44 : 0
            Rectangle {
                objectName: "xpPill"
                anchors.horizontalCenter: parent.horizontalCenter
                anchors.bottom: parent.bottom
                width: xp.implicitWidth + 28
                height: 32
                radius: 16
                color: Qt.rgba(VM.gamesAccent.r, VM.gamesAccent.g, VM.gamesAccent.b, 0.14)
                scale: view.earned >= 0 ? 1 : 0.00001
                opacity: view.earned >= 0 ? 1 : 0
                visible: opacity > 0
                Behavior on scale { NumberAnimation { duration: 250 } }
                Behavior on opacity { NumberAnimation { duration: 250 } }
                KitText {
                    id: xp
                    anchors.centerIn: parent
                    text: view.look.xp
                    font.pixelSize: 15
                    font.weight: Font.Bold
                    color: VM.gamesAccent
                }
            }
        }
        Item { width: 1; height: 26 }
        VmCard {
            id: card
            objectName: "standings"
            x: 20
            width: parent.width - 40
            height: rows.implicitHeight
            radius: 24
            fill: VM.surface
            clip: true
            Column {
                id: rows
                width: parent.width
                Repeater {
                    id: standingRows
                    model: KeyedList {
                        keyRole: "seat"
                        roles: ["seat", "name", "isMe", "score"]
                        rows: view.standings.map(s => ({ seat: s.index, name: s.name, isMe: s.isMe === true, score: s.score }))
                    }
                    delegate: Column {
                        id: row
                        required property var model
                        required property int index
                        readonly property bool mine: model.isMe
                        objectName: "standing_" + index
                        width: rows.width
                        RowDivider { visible: row.index > 0 }
                        CardRowFill {
                            width: parent.width
                            height: 60
                            radius: card.radius
                            first: row.index === 0
                            last: row.index === standingRows.count - 1
                            color: row.mine ? Qt.rgba(VM.gamesAccent.r, VM.gamesAccent.g, VM.gamesAccent.b, 0.1)
                                            : "transparent"
                            Row {
                                x: 16
                                width: parent.width - 32
                                height: parent.height
                                spacing: 14
                                KitText {
                                    anchors.verticalCenter: parent.verticalCenter
                                    width: 28
                                    text: String(row.index + 1)
                                    font.pixelSize: 16
                                    font.weight: Font.Bold
                                    color: row.index === 0 ? VM.gold : VM.textSecondary
                                }
                                Avatar {
                                    anchors.verticalCenter: parent.verticalCenter
                                    name: row.mine ? "Toi" : row.model.name
                                    size: 42
                                }
                                KitText {
                                    objectName: "standingName"
                                    anchors.verticalCenter: parent.verticalCenter
                                    width: parent.width - 28 - 42 - score.width - pts.width - 4 * 14
                                    text: row.mine ? "Toi" : row.model.name
                                    font.pixelSize: 17
                                    font.weight: row.mine ? Font.Bold : Font.DemiBold
                                    elide: Text.ElideRight
                                }
                                KitText {
                                    id: score
                                    anchors.verticalCenter: parent.verticalCenter
                                    text: String(row.model.score)
                                    font.pixelSize: 17
                                    font.weight: Font.ExtraBold
                                    color: row.mine ? VM.gamesAccent : "white"
                                }
                                KitText {
                                    id: pts
                                    anchors.verticalCenter: parent.verticalCenter
                                    text: "pts"
                                    font.pixelSize: 12
                                    color: VM.textTertiary
                                }
                            }
                        }
                    }
                }
            }
        }
    }

    Column {
        x: 20
        width: parent.width - 40
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 20
        spacing: 12

        PressableStyle {
            objectName: "rematchButton"
            visible: view.showsRematch
            width: parent.width
            onClicked: view.rematch()
            contentItem: Rectangle {
                implicitHeight: 54
                radius: 27
                color: VM.gamesAccent
                Row {
                    anchors.centerIn: parent
                    spacing: 8
                    SymbolImage {
                        anchors.verticalCenter: parent.verticalCenter
                        name: "arrow.clockwise"
                        size: 16
                        font.weight: Font.Bold
                        color: VM.bg
                    }
                    KitText {
                        anchors.verticalCenter: parent.verticalCenter
                        text: "Revanche"
                        font.pixelSize: 16
                        font.weight: Font.Bold
                        color: VM.bg
                    }
                }
            }
        }
        PressableStyle {
            objectName: "exitButton"
            width: parent.width
            onClicked: view.quit()
            contentItem: VmGlass {
                implicitHeight: 54
                radius: 27
                KitText {
                    anchors.centerIn: parent
                    text: view.exitLabel
                    font.pixelSize: 16
                    font.weight: Font.DemiBold
                }
            }
        }
    }

    Loader {
        anchors.fill: parent
        active: view.look.confetti
        sourceComponent: IntruConfetti { colors: [VM.gold, VM.gamesAccent, "white"] }
    }
}

import QtQuick
import Velmorra
import Velmorra.Shell
import Velmorra.Intru

// The end of a round: the winning side, whether the local side won, both
// words, every seat's points for the round and the theme; confetti when the
// local side won.
//   seats: the table's seats, each {index, name, isMe, role, gain}
//   myTeamWon: the engine's answer for the local player
//   result: {winner (a team's raw value), civil, intrus (empty when none), theme (an id)}
Item {
    id: stage
    property var seats: []
    property bool myTeamWon: false
    property var result: ({ winner: "civils", civil: "", intrus: "", theme: "" })
    readonly property var look: IntruOnline.roundOver(result.winner ?? "", myTeamWon, result.theme ?? "")
    readonly property color red: Qt.rgba(1, 77 / 255, 109 / 255, 1)
    property bool shown: false

    implicitHeight: column.implicitHeight + 36
    Component.onCompleted: shown = true

    component WordTile: Rectangle {
        id: tile
        property string label
        property color tint
        property string word
        height: Math.max(66, tileColumn.implicitHeight + 16)
        radius: 16
        color: Qt.rgba(tint.r, tint.g, tint.b, 0.12)
        border.width: 1
        border.color: Qt.rgba(tint.r, tint.g, tint.b, 0.45)
        Column {
            id: tileColumn
            anchors.centerIn: parent
            width: parent.width - 16
            spacing: 4
            KitText {
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: tile.label.toUpperCase()
                font.pixelSize: 10
                font.weight: Font.DemiBold
                font.letterSpacing: 1
                color: tile.tint
            }
            FitText {
                objectName: "tileWord"
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: tile.word
                font.pixelSize: 17
                font.weight: Font.ExtraBold
                maximumLineCount: 2
                minimumScale: 0.6
            }
        }
    }

    IntruStageFrame {
        objectName: "stageFrame"
        anchors.fill: parent
        tint: stage.look.tint
        celebrates: stage.myTeamWon
        confettiColors: [stage.look.tint, VM.gamesAccent, "white"]

        Flickable {
            id: scroller
            anchors.fill: parent
            contentHeight: column.implicitHeight + 36
            boundsBehavior: Flickable.StopAtBounds
            clip: true

            Column {
                id: column
                x: 16
                y: 18
                width: scroller.width - 32
                spacing: 14

                SymbolImage {
                    objectName: "bannerSymbol"
                    anchors.horizontalCenter: parent.horizontalCenter
                    name: stage.look.symbol
                    size: 30
                    font.weight: Font.DemiBold
                    color: stage.look.tint
                    scale: stage.shown ? 1 : 0.4
                    Behavior on scale { Spring { response: 0.5; dampingFraction: 0.6 } }
                    layer.enabled: true
                    layer.effect: KitShadow { color: stage.look.tint; sigma: 14 }
                }
                KitText {
                    objectName: "winnerTitle"
                    width: parent.width
                    text: stage.look.title
                    font.pixelSize: 22
                    font.weight: Font.Black
                    color: stage.look.tint
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                }
                KitText {
                    objectName: "outcome"
                    width: parent.width
                    text: stage.look.outcome
                    font.pixelSize: 14
                    font.weight: Font.DemiBold
                    color: Qt.rgba(1, 1, 1, 0.8)
                    horizontalAlignment: Text.AlignHCenter
                }
                Row {
                    id: words
                    width: parent.width
                    spacing: 10
                    readonly property bool two: (stage.result.intrus ?? "").length > 0
                    WordTile {
                        width: words.two ? (words.width - 10) / 2 : words.width
                        label: "Mot des civils"
                        tint: VM.jadeBright
                        word: stage.result.civil ?? ""
                    }
                    WordTile {
                        visible: words.two
                        width: (words.width - 10) / 2
                        label: "Mot de l'imposteur"
                        tint: stage.red
                        word: stage.result.intrus ?? ""
                    }
                }
                Grid {
                    id: gains
                    objectName: "gainsGrid"
                    width: parent.width
                    columns: 4
                    columnSpacing: 8
                    rowSpacing: 10
                    topPadding: 4
                    readonly property real cell: (width - 3 * columnSpacing) / 4
                    Repeater {
                        model: stage.seats
                        delegate: Column {
                            required property var modelData
                            objectName: "gain_" + modelData.index
                            width: gains.cell
                            spacing: 4
                            Avatar {
                                anchors.horizontalCenter: parent.horizontalCenter
                                name: modelData.isMe ? "Toi" : modelData.name
                                size: 34
                            }
                            KitText {
                                width: parent.width
                                horizontalAlignment: Text.AlignHCenter
                                text: modelData.isMe ? "Toi" : modelData.name
                                font.pixelSize: 11
                                font.weight: Font.DemiBold
                                maximumLineCount: 1
                                elide: Text.ElideRight
                            }
                            IntruRoleChip {
                                anchors.horizontalCenter: parent.horizontalCenter
                                visible: (modelData.role ?? "").length > 0
                                role: modelData.role ?? ""
                            }
                            KitText {
                                anchors.horizontalCenter: parent.horizontalCenter
                                text: IntruOnline.gainLabel(modelData.gain)
                                font.pixelSize: 12
                                font.weight: Font.ExtraBold
                                color: modelData.gain >= 1 ? VM.jadeBright : VM.textTertiary
                            }
                        }
                    }
                }
                KitText {
                    objectName: "themeCaption"
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    text: stage.look.theme
                    font.pixelSize: 12
                    color: VM.textTertiary
                }
            }
        }
    }
}

import QtQuick
import Velmorra
import Velmorra.Shell

// The clue turns: who speaks now, the whole speaking order with who has
// spoken, and the button that passes the turn on, then opens the debate.
Item {
    id: root
    property var game
    property var table

    readonly property var players: table ? table.players : []
    readonly property var order: game ? game.order : []
    readonly property int turn: game ? game.turn : 0
    readonly property int speaker: game ? game.speaker : -1
    readonly property string theme: game ? game.pairTheme : ""

    Column {
        anchors.fill: parent
        Item { width: 1; height: 18 }
        ScreenTitle {
            id: heading
            objectName: "clues"
            kicker: "INDICES · TOUR " + (root.game ? root.game.cycle : 0)
                    + (root.theme.length > 0 ? " · THÈME " + root.theme.toUpperCase() : "")
            title: root.speaker >= 0 ? "À " + root.players[root.speaker].name : ""
            subtitle: "Un indice à voix haute, d'un à trois mots, sans jamais dire son mot."
        }
        Item {
            id: portraitBox
            width: parent.width
            height: root.speaker >= 0 ? 104 + 44 : 0
            // Keyed by the speaker: a new speaker's portrait grows in.
            Repeater {
                model: root.speaker >= 0 ? [root.speaker] : []
                Item {
                    id: face
                    required property int modelData
                    anchors.centerIn: parent
                    width: 104
                    height: 104
                    scale: 0.01
                    opacity: 0
                    Component.onCompleted: { scale = 1; opacity = 1 }
                    Behavior on scale { Spring { response: 0.5; dampingFraction: 0.85 } }
                    Behavior on opacity { NumberAnimation { duration: 250 } }
                    Rectangle {
                        anchors.fill: parent
                        radius: width / 2
                        color: "transparent"
                        border.width: 3
                        border.color: VM.gamesAccent
                        layer.enabled: true
                        layer.effect: KitShadow { sigma: 20; color: Qt.rgba(VM.gamesAccent.r, VM.gamesAccent.g, VM.gamesAccent.b, 0.5) }
                    }
                    Avatar {
                        objectName: "speakerPortrait"
                        anchors.centerIn: parent
                        name: root.players[face.modelData] ? root.players[face.modelData].name : ""
                        size: 92
                    }
                }
            }
        }
        Flickable {
            width: parent.width
            height: parent.height - 18 - heading.height - portraitBox.height - 10 - button.height
            contentHeight: card.height
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            VmCard {
                id: card
                x: 20
                width: parent.width - 40
                height: rows.height
                radius: 22
                Column {
                    id: rows
                    width: parent.width
                    Repeater {
                        model: root.order
                        Column {
                            id: row
                            required property int index
                            required property int modelData
                            readonly property var player: root.players[modelData]
                            width: rows.width
                            RowDivider { visible: row.index > 0 }
                            CardRowFill {
                                objectName: "speakingRow" + row.index
                                width: parent.width
                                height: 50
                                radius: card.radius
                                first: row.index === 0
                                last: row.index === root.order.length - 1
                                color: row.index === root.turn ? Qt.rgba(VM.gamesAccent.r, VM.gamesAccent.g, VM.gamesAccent.b, 0.1) : "transparent"
                                Row {
                                    x: 14
                                    width: parent.width - 28
                                    height: parent.height
                                    spacing: 12
                                    KitText {
                                        width: 22
                                        anchors.verticalCenter: parent.verticalCenter
                                        text: String(row.index + 1)
                                        font.pixelSize: 13
                                        font.weight: Font.ExtraBold
                                        color: row.index === root.turn ? VM.gamesAccent : VM.textTertiary
                                    }
                                    Avatar {
                                        anchors.verticalCenter: parent.verticalCenter
                                        name: row.player ? row.player.name : ""
                                        size: 34
                                    }
                                    KitText {
                                        anchors.verticalCenter: parent.verticalCenter
                                        width: parent.width - 22 - 34 - 60 - 36
                                        text: row.player ? row.player.name : ""
                                        font.pixelSize: 15
                                        font.weight: row.index === root.turn ? Font.Bold : Font.Medium
                                        color: row.index < root.turn ? VM.textSecondary : "white"
                                        elide: Text.ElideRight
                                    }
                                    Item {
                                        width: 60
                                        height: parent.height
                                        SymbolImage {
                                            visible: row.index < root.turn
                                            anchors.right: parent.right
                                            anchors.verticalCenter: parent.verticalCenter
                                            name: "checkmark.circle.fill"
                                            color: VM.jadeBright
                                            size: 18
                                        }
                                        KitText {
                                            visible: row.index === root.turn
                                            anchors.right: parent.right
                                            anchors.verticalCenter: parent.verticalCenter
                                            text: "parle"
                                            font.pixelSize: 12
                                            font.weight: Font.Bold
                                            color: VM.gamesAccent
                                        }
                                    }
                                }
                            }
                        }
                    }
                }
            }
        }
        Item { width: 1; height: 10 }
        PrimaryButton {
            id: button
            objectName: "clueGiven"
            title: root.turn + 1 < root.order.length ? "Indice donné · suivant" : "Tout le monde a parlé"
            symbol: "checkmark"
            onClicked: root.game.clueGiven(root.speaker)
        }
    }
}

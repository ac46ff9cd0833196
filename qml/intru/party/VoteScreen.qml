import QtQuick
import Velmorra
import Velmorra.Shell

// The table votes aloud; the phone's holder touches the player chosen and
// confirms, or declares a tie.
Item {
    id: root
    property var game
    property var table
    property int pending: -1
    onPendingChanged: if (pending >= 0) { alert.chosen = pending; alert.open() }

    readonly property color red: Qt.rgba(1, 77 / 255, 109 / 255, 1)
    readonly property var alive: table ? table.alive : []

    Column {
        anchors.fill: parent
        Item { width: 1; height: 18 }
        ScreenTitle {
            id: heading
            objectName: "vote"
            kicker: "VOTE · TOUR " + (root.game ? root.game.cycle : 0)
            title: "Qui part ?"
            subtitle: "Votez à main levée, puis touchez le joueur éliminé."
            tint: root.red
        }
        Flickable {
            width: parent.width
            height: parent.height - 18 - heading.height - tie.height - 16
            contentHeight: grid.height + 40
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            Grid {
                id: grid
                x: 20
                y: 20
                columns: 3
                spacing: 10
                readonly property real cell: (root.width - 40 - 20) / 3
                Repeater {
                    model: root.alive
                    PressableStyle {
                        required property var modelData
                        objectName: "tile" + modelData.id
                        width: grid.cell
                        height: 116
                        Accessible.name: modelData.name
                        onClicked: {
                            Haptics.selection()
                            root.pending = modelData.id
                        }
                        contentItem: Rectangle {
                            radius: 20
                            color: VM.surface
                            border.width: 1
                            border.color: Qt.rgba(root.red.r, root.red.g, root.red.b, 0.35)
                            Column {
                                anchors.centerIn: parent
                                width: parent.width - 12
                                spacing: 8
                                Avatar {
                                    anchors.horizontalCenter: parent.horizontalCenter
                                    name: modelData.name
                                    size: 58
                                }
                                KitText {
                                    width: parent.width
                                    height: 18
                                    text: modelData.name
                                    font.pixelSize: 14
                                    font.weight: Font.DemiBold
                                    horizontalAlignment: Text.AlignHCenter
                                    fontSizeMode: Text.HorizontalFit
                                    minimumPixelSize: 10
                                    elide: Text.ElideRight
                                }
                            }
                        }
                    }
                }
            }
        }
        PressableStyle {
            id: tie
            objectName: "tie"
            x: 20
            width: parent.width - 40
            height: 50
            onClicked: root.game.spare()
            contentItem: Item {
                VmGlass { anchors.fill: parent; radius: height / 2 }
                Row {
                    anchors.centerIn: parent
                    spacing: 8
                    SymbolImage { anchors.verticalCenter: parent.verticalCenter; name: "equal.circle"; size: 17 }
                    KitText {
                        anchors.verticalCenter: parent.verticalCenter
                        text: "Égalité : personne ne part"
                        font.pixelSize: 15
                        font.weight: Font.DemiBold
                    }
                }
            }
        }
    }

    ConfirmDialog {
        id: alert
        objectName: "eliminateAlert"
        // The tile confirmed: closing clears `pending` before the answer arrives.
        property int chosen: -1
        title: "Éliminer " + (root.pending >= 0 && root.table ? root.table.players[root.pending].name : "") + " ?"
        message: "Son rôle sera révélé à toute la table."
        confirmText: "Éliminer"
        cancelText: "Annuler"
        destructive: true
        onConfirmed: {
            root.pending = -1
            if (chosen >= 0)
                root.game.eliminate(chosen)
        }
        onClosed: root.pending = -1
    }
}

import QtQuick
import Velmorra
import Velmorra.Shell
import Velmorra.Intru

// The clue notebook (a sheet's content): every seat in table order with its
// clues of the round and, once it is out or the round is over, its known
// role. It follows its inputs while open.
//   seats: [{index, name, isMe, alive, role (raw value, empty when hidden)}]
//   clues: the round's clues [{seat, text, cycle, pass}]
//   roundOver: the phase is the round's end
Flickable {
    id: notebook
    property var seats: []
    property var clues: []
    property bool roundOver: false

    contentHeight: page.implicitHeight + 24
    boundsBehavior: Flickable.StopAtBounds
    clip: true

    Column {
        id: page
        width: notebook.width
        spacing: 16
        topPadding: 26

        Row {
            x: 20
            KitText {
                text: "Carnet des indices"
                font.pixelSize: 24
                font.weight: Font.Black
            }
            KitText {
                text: "."
                font.pixelSize: 24
                font.weight: Font.Black
                color: VM.gamesAccent
            }
        }

        GroupCard {
            width: notebook.width
            Repeater {
                model: notebook.seats
                delegate: Column {
                    id: entry
                    required property var modelData
                    required property int index
                    readonly property var seatClues: notebook.clues.filter(c => c.seat === modelData.index)
                    readonly property bool out: modelData.alive === false
                    objectName: "notebookRow_" + modelData.index
                    width: parent ? parent.width : 0

                    RowDivider { visible: entry.index > 0 }
                    Row {
                        x: 16
                        width: parent.width - 32
                        height: Math.max(40, details.implicitHeight) + 24
                        spacing: 12
                        Avatar {
                            anchors.verticalCenter: parent.verticalCenter
                            name: entry.modelData.isMe ? "Toi" : entry.modelData.name
                            size: 40
                            layer.enabled: entry.out
                            layer.effect: KitDesaturate { desaturation: 1 }
                        }
                        Column {
                            id: details
                            anchors.verticalCenter: parent.verticalCenter
                            width: parent.width - 52
                            spacing: 6
                            Row {
                                spacing: 6
                                KitText {
                                    anchors.verticalCenter: parent.verticalCenter
                                    text: entry.modelData.isMe ? "Toi" : entry.modelData.name
                                    font.pixelSize: 15
                                    font.weight: Font.Bold
                                    color: entry.out ? VM.textSecondary : "white"
                                }
                                IntruRoleChip {
                                    anchors.verticalCenter: parent.verticalCenter
                                    visible: IntruOnline.notebookShowsRole(entry.modelData.role ?? "", !entry.out,
                                                                          notebook.roundOver)
                                    role: entry.modelData.role ?? ""
                                }
                            }
                            KitText {
                                visible: entry.seatClues.length === 0
                                text: "Pas encore d'indice"
                                font.pixelSize: 13
                                color: VM.textTertiary
                            }
                            IntruFlowChips {
                                visible: entry.seatClues.length > 0
                                width: parent.width
                                clues: entry.seatClues
                            }
                        }
                    }
                }
            }
        }
    }
}

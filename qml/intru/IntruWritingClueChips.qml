import QtQuick
import Velmorra
import Velmorra.Shell
import Velmorra.Intru

// A seat's clues on the writing board: the current cycle's chip bright and
// edged in the accent, earlier ones faded. Every clue is read whole: chips
// that do not fit the line go on to the next one, and a clue wider than a
// whole line goes on to another line within its chip.
//   clues: [{seat, text, cycle, pass}] in the order to show
//   currentCycle: the clue cycle now played
Flow {
    id: chips
    property var clues: []
    property int currentCycle: 1

    spacing: 6

    Repeater {
        model: chips.clues
        delegate: Rectangle {
            required property var modelData
            readonly property bool current: modelData.cycle === chips.currentCycle
            objectName: "writingChip_" + modelData.cycle
            width: content.implicitWidth + 20
            height: Math.max(28, content.implicitHeight + 10)
            radius: 14
            color: Qt.rgba(1, 1, 1, current ? 0.12 : 0.05)
            border.width: current ? 1 : 0
            border.color: Qt.rgba(VM.gamesAccent.r, VM.gamesAccent.g, VM.gamesAccent.b, 0.5)
            opacity: current ? 1 : 0.65
            Row {
                id: content
                anchors.centerIn: parent
                spacing: 4
                KitText {
                    id: cycle
                    anchors.verticalCenter: parent.verticalCenter
                    text: IntruOnline.cycleLabel(modelData.cycle)
                    font.pixelSize: 10
                    font.weight: Font.ExtraBold
                    color: VM.gamesAccent
                }
                KitText {
                    anchors.verticalCenter: parent.verticalCenter
                    width: Math.min(implicitWidth, chips.width - 20 - cycle.width - content.spacing)
                    wrapMode: Text.Wrap
                    text: IntruOnline.chipText(modelData.text, modelData.pass)
                    font.pixelSize: 14
                    font.weight: modelData.pass ? Font.Medium : Font.ExtraBold
                    font.italic: modelData.pass
                    color: modelData.pass ? VM.textTertiary : "white"
                }
            }
        }
    }
}

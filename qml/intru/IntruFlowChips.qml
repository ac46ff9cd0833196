import QtQuick
import Velmorra
import Velmorra.Shell
import Velmorra.Intru

// A notebook row's clues as chips ("T1 piano"). Every clue is read whole:
// chips that do not fit the line go on to the next one, and a clue wider
// than a whole line goes on to another line within its chip.
//   clues: [{seat, text, cycle, pass}] in the order to show
Flow {
    id: chips
    property var clues: []

    spacing: 6

    Repeater {
        model: chips.clues
        delegate: Rectangle {
            required property var modelData
            width: content.implicitWidth + 20
            height: Math.max(28, content.implicitHeight + 10)
            radius: 14
            color: VM.surfaceHigh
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
                    font.pixelSize: 13
                    font.weight: Font.DemiBold
                    color: modelData.pass ? VM.textTertiary : "white"
                }
            }
        }
    }
}

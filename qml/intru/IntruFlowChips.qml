import QtQuick
import Velmorra
import Velmorra.Shell
import Velmorra.Intru

// A notebook row's clues as chips ("T1 piano"), scrolling sideways when
// they do not fit.
//   clues: [{seat, text, cycle, pass}] in the order to show
Flickable {
    id: chips
    property var clues: []

    height: 28
    contentWidth: row.implicitWidth
    flickableDirection: Flickable.HorizontalFlick
    boundsBehavior: Flickable.StopAtBounds
    clip: true

    Row {
        id: row
        spacing: 6
        Repeater {
            model: chips.clues
            delegate: Rectangle {
                required property var modelData
                width: content.implicitWidth + 20
                height: 28
                radius: 14
                color: VM.surfaceHigh
                Row {
                    id: content
                    anchors.centerIn: parent
                    spacing: 4
                    KitText {
                        anchors.verticalCenter: parent.verticalCenter
                        text: IntruOnline.cycleLabel(modelData.cycle)
                        font.pixelSize: 10
                        font.weight: Font.ExtraBold
                        color: VM.gamesAccent
                    }
                    KitText {
                        anchors.verticalCenter: parent.verticalCenter
                        text: IntruOnline.chipText(modelData.text, modelData.pass)
                        font.pixelSize: 13
                        font.weight: Font.DemiBold
                        color: modelData.pass ? VM.textTertiary : "white"
                    }
                }
            }
        }
    }
}

import QtQuick
import Velmorra
import Velmorra.Shell

// Picks one number out of a short list; the chips share the row equally.
// A tap writes its value, also when it is already chosen.
Row {
    id: chips
    property var values: []
    property int selection: 0
    property string suffix
    // Whether Tab reaches the chips: not where they set up a game of the
    // games' own, which stay by pointer.
    property bool takesKeys: true
    signal picked(int value)

    spacing: 8
    Repeater {
        model: chips.values
        KeyboardPressable {
            required property int modelData
            readonly property bool chosen: chips.selection === modelData
            objectName: "chip" + modelData
            focusPolicy: chips.takesKeys ? Qt.TabFocus : Qt.NoFocus
            width: (chips.width - chips.spacing * (chips.values.length - 1)) / Math.max(1, chips.values.length)
            height: 40
            Accessible.selected: chosen
            onClicked: {
                Haptics.selection()
                chips.selection = modelData
                chips.picked(modelData)
            }
            contentItem: Rectangle {
                radius: height / 2
                color: parent.chosen ? VM.gamesAccent : VM.surfaceHigh
                Behavior on color { ColorAnimation { duration: SpringCurve.duration(0.25, 0.85) } }
                KitText {
                    anchors.centerIn: parent
                    text: String(parent.parent.modelData) + chips.suffix
                    font.pixelSize: 15
                    font.weight: Font.DemiBold
                    color: parent.parent.chosen ? VM.bg : Qt.rgba(1, 1, 1, 0.85)
                }
            }
        }
    }
}

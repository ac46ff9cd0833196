import QtQuick
import Velmorra
import Velmorra.Shell

// A titled list of actions, one button each, and a cancel button. `actions`
// holds { title, destructive } entries; a tap closes the dialog and reports
// the entry's index.
AnswerDialog {
    id: dialog
    property var actions: []
    signal picked(int index)

    Repeater {
        model: dialog.actions
        KeyboardPressable {
            required property int index
            required property var modelData
            objectName: "action_" + index
            width: dialog.availableWidth
            height: 46
            onClicked: { dialog.answer(); dialog.picked(index) }
            contentItem: Rectangle {
                radius: height / 2
                color: VM.surface
                KitText {
                    anchors.centerIn: parent
                    text: modelData.title
                    font.pixelSize: 16
                    font.weight: Font.DemiBold
                    color: modelData.destructive ? VM.danger : "white"
                }
            }
        }
    }
}

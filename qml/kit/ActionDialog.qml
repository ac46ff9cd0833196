import QtQuick
import Velmorra
import QtQuick.Controls
import Velmorra.Shell

// A titled list of actions, one button each, and a cancel button. `actions`
// holds { title, destructive } entries; a tap closes the dialog and reports
// the entry's index. Closing it in any other way (Escape, its owner) is a
// cancel too.
Popup {
    id: dialog
    property string title
    property string message
    property var actions: []
    property string cancelText: "Annuler"
    signal picked(int index)
    signal cancelled()

    property bool answered: false
    onAboutToShow: answered = false
    onClosed: if (!answered) cancelled()

    parent: Overlay.overlay
    anchors.centerIn: parent
    width: Math.min(parent ? parent.width - 60 : 300, 320)
    modal: true
    dim: true
    padding: 20
    // A pop-up sees Escape only while it holds the active focus.
    focus: true
    closePolicy: Popup.CloseOnEscape
    Overlay.modal: Rectangle { color: Qt.rgba(0, 0, 0, 0.5) }

    background: VmCard { radius: 24; fill: VM.surfaceHigh }
    contentItem: Column {
        spacing: 10
        KitText {
            width: dialog.availableWidth
            text: dialog.title
            font.pixelSize: 17
            font.weight: Font.Bold
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
        }
        KitText {
            width: dialog.availableWidth
            visible: text.length > 0
            text: dialog.message
            font.pixelSize: 14
            color: VM.textSecondary
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
        }
        Item { width: 1; height: 6 }
        Repeater {
            model: dialog.actions
            PressableStyle {
                required property int index
                required property var modelData
                objectName: "action_" + index
                width: dialog.availableWidth
                height: 46
                onClicked: { dialog.answered = true; dialog.close(); dialog.picked(index) }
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
        PressableStyle {
            objectName: "cancelButton"
            width: dialog.availableWidth
            height: 40
            onClicked: dialog.close()
            contentItem: KitText {
                text: dialog.cancelText
                font.pixelSize: 15
                font.weight: Font.Medium
                color: VM.textSecondary
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
            }
        }
    }
}

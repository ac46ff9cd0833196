import QtQuick
import Velmorra
import QtQuick.Controls
import Velmorra.Shell

// A centred dialog that waits for an answer: a title, a message, the answer
// buttons laid in it by the dialog built on it, and a cancel button. An
// answer calls `answer()`, which closes it; closing it in any other way
// (Escape, the cancel button, its owner) is a cancel.
KeyboardPopup {
    id: dialog
    property string title
    property string message
    property string cancelText: "Annuler"
    default property alias answers: answerColumn.data
    signal cancelled()

    property bool answered: false
    onAboutToShow: answered = false
    // The keyboard starts on Cancel, with its ring: Return pressed at once
    // keeps everything as it was, whatever the answers would do.
    onOpened: cancelButton.forceActiveFocus(Qt.TabFocusReason)
    onClosed: if (!answered) cancelled()
    function answer() {
        answered = true
        close()
    }

    parent: Overlay.overlay
    anchors.centerIn: parent
    width: Math.min(parent ? parent.width - 60 : 300, 320)
    modal: true
    dim: true
    padding: 20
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
        Column {
            id: answerColumn
            width: dialog.availableWidth
            spacing: 10
        }
        KeyboardPressable {
            id: cancelButton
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

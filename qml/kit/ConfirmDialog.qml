import QtQuick
import Velmorra
import QtQuick.Controls
import Velmorra.Shell

// A confirmation: a title, a message, a confirm button (red when
// `destructive`), an optional middle button (shown when `middleText` is
// set) and a cancel button. Closing it in any other way (Escape, its owner)
// is a cancel too.
Popup {
    id: dialog
    property string title
    property string message
    property string confirmText: "Confirmer"
    property string cancelText: "Annuler"
    property bool destructive: false
    property string middleText
    signal confirmed()
    signal middle()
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
        PressableStyle {
            objectName: "confirmButton"
            width: dialog.availableWidth
            height: 46
            onClicked: { dialog.answered = true; dialog.close(); dialog.confirmed() }
            contentItem: Rectangle {
                radius: height / 2
                color: dialog.destructive ? VM.danger : VM.jadeBright
                KitText {
                    anchors.centerIn: parent
                    text: dialog.confirmText
                    font.pixelSize: 16
                    font.weight: Font.DemiBold
                    color: dialog.destructive ? "white" : VM.bg
                }
            }
        }
        PressableStyle {
            objectName: "middleButton"
            visible: dialog.middleText.length > 0
            width: dialog.availableWidth
            height: 46
            onClicked: { dialog.answered = true; dialog.close(); dialog.middle() }
            contentItem: Item {
                VmGlass { anchors.fill: parent; radius: height / 2 }
                KitText {
                    anchors.centerIn: parent
                    text: dialog.middleText
                    font.pixelSize: 16
                    font.weight: Font.DemiBold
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

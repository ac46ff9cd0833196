import QtQuick
import Velmorra
import Velmorra.Shell

// A confirmation: a title, a message, a confirm button (red when
// `destructive`), an optional middle button (shown when `middleText` is
// set) and a cancel button.
AnswerDialog {
    id: dialog
    property string confirmText: "Confirmer"
    property bool destructive: false
    property string middleText
    signal confirmed()
    signal middle()

    KeyboardPressable {
        objectName: "confirmButton"
        width: dialog.availableWidth
        height: 46
        onClicked: { dialog.answer(); dialog.confirmed() }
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
    KeyboardPressable {
        objectName: "middleButton"
        ringRadius: height / 2
        visible: dialog.middleText.length > 0
        width: dialog.availableWidth
        height: 46
        onClicked: { dialog.answer(); dialog.middle() }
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
}

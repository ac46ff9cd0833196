import QtQuick
import Velmorra
import QtQuick.Controls
import Velmorra.Shell

// A sheet that rises from the bottom: `detent` "medium" takes half the
// window, "large" all of it. Dragging it down past a quarter of its height,
// or tapping the dimmed page, dismisses it.
Popup {
    id: sheet
    property string detent: "large"
    property real cornerRadius: 32
    property color sheetColor: VM.bg
    property bool showsDragIndicator: true
    default property alias content: body.data

    parent: Overlay.overlay
    x: 0
    width: parent ? parent.width : 0
    height: parent ? (detent === "medium" ? parent.height / 2 : parent.height - 10) : 0
    y: (parent ? parent.height - height : 0) + dragShift
    padding: 0
    modal: true
    dim: true
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside

    property real dragShift: 0

    Overlay.modal: Rectangle { color: Qt.rgba(0, 0, 0, 0.45) }

    enter: Transition {
        NumberAnimation { property: "dragShift"; from: sheet.height; to: 0; duration: 320; easing.type: Easing.OutCubic }
    }
    exit: Transition {
        NumberAnimation { property: "dragShift"; to: sheet.height; duration: 240; easing.type: Easing.InCubic }
    }
    onClosed: dragShift = 0

    background: Rectangle {
        color: sheet.sheetColor
        radius: sheet.cornerRadius
        Rectangle {
            anchors.bottom: parent.bottom
            width: parent.width
            height: sheet.cornerRadius
            color: sheet.sheetColor
        }
    }

    contentItem: Item {
        Item {
            id: body
            anchors.fill: parent
        }
        Rectangle {
            visible: sheet.showsDragIndicator
            anchors.horizontalCenter: parent.horizontalCenter
            y: 5
            width: 36
            height: 5
            radius: 2.5
            color: Qt.rgba(1, 1, 1, 0.3)
        }
        DragHandler {
            target: null
            yAxis.enabled: true
            xAxis.enabled: false
            onTranslationChanged: sheet.dragShift = Math.max(0, translation.y)
            onActiveChanged: {
                if (active)
                    return
                if (sheet.dragShift > sheet.height / 4)
                    sheet.close()
                else
                    sheet.dragShift = 0
            }
        }
    }
}

import QtQuick
import Velmorra
import QtQuick.Controls
import Velmorra.Shell

// A sheet that rises from the bottom: `detent` "medium" takes half the
// window, "large" all of it, and "mediumLarge" opens at half and follows the
// drag between the two (`expanded` says which it rests at). Dragging it down
// past a quarter of its height, tapping the dimmed page or pressing Escape
// dismisses it; a two-height sheet first falls back from large to medium.
KeyboardPopup {
    id: sheet
    property string detent: "large"
    property real cornerRadius: 32
    property color sheetColor: VM.bg
    property bool showsDragIndicator: true
    property bool expanded: false
    readonly property bool twoHeights: detent === "mediumLarge"
    default property alias content: body.data

    parent: Overlay.overlay
    x: 0
    width: parent ? parent.width : 0
    readonly property real mediumHeight: parent ? parent.height / 2 : 0
    readonly property real largeHeight: parent ? parent.height - 10 : 0
    readonly property real restHeight: detent === "medium" || (twoHeights && !expanded) ? mediumHeight : largeHeight
    // Dragging up a two-height sheet at medium lifts it towards large.
    height: twoHeights ? Math.min(largeHeight, restHeight + dragLift) : restHeight
    y: (parent ? parent.height - height : 0) + dragShift
    padding: 0
    modal: true
    dim: true
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside

    property real dragShift: 0
    property real dragLift: 0
    Behavior on height {
        enabled: sheet.twoHeights && sheet.dragLift === 0
        NumberAnimation { duration: 260; easing.type: Easing.OutCubic }
    }

    Overlay.modal: Rectangle { color: Qt.rgba(0, 0, 0, 0.45) }

    enter: Transition {
        NumberAnimation { property: "dragShift"; from: sheet.height; to: 0; duration: 320; easing.type: Easing.OutCubic }
    }
    exit: Transition {
        NumberAnimation { property: "dragShift"; to: sheet.height; duration: 240; easing.type: Easing.InCubic }
    }
    onClosed: {
        dragShift = 0
        dragLift = 0
        expanded = false
    }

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
            onTranslationChanged: {
                sheet.dragShift = Math.max(0, translation.y)
                sheet.dragLift = sheet.twoHeights && !sheet.expanded ? Math.max(0, -translation.y) : 0
            }
            onActiveChanged: {
                if (active)
                    return
                const lift = sheet.dragLift
                sheet.dragLift = 0
                if (sheet.twoHeights && !sheet.expanded && lift > sheet.mediumHeight / 4) {
                    sheet.expanded = true
                } else if (sheet.twoHeights && sheet.expanded && sheet.dragShift > sheet.height / 4) {
                    sheet.dragShift = 0
                    sheet.expanded = false
                } else if (sheet.dragShift > sheet.height / 4) {
                    sheet.close()
                } else {
                    sheet.dragShift = 0
                }
            }
        }
    }
}

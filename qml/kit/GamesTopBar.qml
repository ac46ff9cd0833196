import QtQuick
import Velmorra

// The top bar of the games tabs: the brand mark, then `trailing` at the end,
// at least 8 pt apart; the mark gives way when the trailing view is wide.
Item {
    id: bar
    property Item trailing: null
    property alias globe: mark.globe
    property alias markLabel: mark.label

    implicitHeight: Math.max(44, mark.implicitHeight, slot.height)

    GamesBrandMark {
        id: mark
        objectName: "brandMark"
        x: 20
        anchors.verticalCenter: parent.verticalCenter
        availableWidth: bar.width - 20 - 20 - 8 - slot.width
    }
    Item {
        id: slot
        objectName: "trailingSlot"
        anchors.right: parent.right
        anchors.rightMargin: 20
        anchors.verticalCenter: parent.verticalCenter
        width: childrenRect.width
        height: childrenRect.height
    }
    onTrailingChanged: if (trailing) trailing.parent = slot
    Component.onCompleted: if (trailing) trailing.parent = slot
}

import QtQuick
import Velmorra

// The top bar of the games tabs: the brand mark, then `trailing` at the end,
// at least 8 pt apart.
Item {
    id: bar
    property Item trailing: null

    implicitHeight: Math.max(44, mark.implicitHeight, slot.height)

    GamesBrandMark {
        id: mark
        x: 20
        anchors.verticalCenter: parent.verticalCenter
    }
    Item {
        id: slot
        anchors.right: parent.right
        anchors.rightMargin: 20
        anchors.verticalCenter: parent.verticalCenter
        // As wide as its content, so a wide control stays inside the window's
        // edge margin; it may run over the wordmark's trailing padding.
        width: childrenRect.width
        height: childrenRect.height
    }
    onTrailingChanged: if (trailing) trailing.parent = slot
    Component.onCompleted: if (trailing) trailing.parent = slot
}

import QtQuick
import Qt5Compat.GraphicalEffects
import Velmorra
import Velmorra.Shell

// The chrome shared by the universe rows and tiles: the surface, the
// picture layers (children), the rounded clip, the light inner border and
// the drop shadow.
Item {
    id: card
    property real radius: 28
    default property alias layers: inside.data

    Rectangle {
        id: shape
        anchors.fill: parent
        radius: card.radius
        color: "black"
        visible: false
    }
    RoundedShadow {
        anchors.fill: parent
        radius: card.radius
        verticalOffset: 6
        sigma: 10
        color: Qt.rgba(0, 0, 0, 0.3)
    }
    Rectangle {
        anchors.fill: parent
        radius: card.radius
        color: "black"
    }
    Item {
        id: body
        anchors.fill: parent
        visible: false
        Rectangle { anchors.fill: parent; color: VM.surface }
        Item { id: inside; anchors.fill: parent }
    }
    OpacityMask {
        anchors.fill: parent
        source: body
        maskSource: shape
    }
    Rectangle {
        anchors.fill: parent
        radius: card.radius
        color: "transparent"
        border.width: 1
        border.color: Qt.rgba(1, 1, 1, 0.14)
    }
}

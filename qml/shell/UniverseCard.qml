import QtQuick
import Velmorra
import Velmorra.Shell

// The chrome shared by the universe rows and tiles: the surface, the
// picture layers (children), the rounded clip, the light inner border and
// the drop shadow.
Item {
    id: card
    property real radius: 28
    default property alias layers: inside.data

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
    RoundedClip {
        anchors.fill: parent
        radius: card.radius
        Rectangle { anchors.fill: parent; color: VM.surface }
        Item { id: inside; anchors.fill: parent }
    }
    Rectangle {
        anchors.fill: parent
        radius: card.radius
        color: "transparent"
        border.width: 1
        border.color: Qt.rgba(1, 1, 1, 0.14)
    }
}

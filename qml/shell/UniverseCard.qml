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

    DropShadow {
        anchors.fill: body
        source: body
        verticalOffset: 6
        radius: 10
        samples: 21
        color: Qt.rgba(0, 0, 0, 0.3)
    }
    Item {
        id: body
        anchors.fill: parent
        layer.enabled: true
        layer.effect: OpacityMask {
            maskSource: Rectangle { width: body.width; height: body.height; radius: card.radius }
        }
        Rectangle { anchors.fill: parent; color: VM.surface }
        Item { id: inside; anchors.fill: parent }
    }
    Rectangle {
        anchors.fill: parent
        radius: card.radius
        color: "transparent"
        border.width: 1
        border.color: Qt.rgba(1, 1, 1, 0.12)
    }
}

import QtQuick
import Qt5Compat.GraphicalEffects

// Clips its content to a rounded rectangle of `radius`.
Item {
    id: clip
    property real radius: 14
    default property alias content: holder.data

    Item {
        id: holder
        anchors.fill: parent
        layer.enabled: true
        layer.effect: OpacityMask { maskSource: shape }
    }
    Rectangle {
        id: shape
        anchors.fill: parent
        radius: clip.radius
        visible: false
    }
}

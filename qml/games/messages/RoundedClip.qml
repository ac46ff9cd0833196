import QtQuick
import Velmorra

// Clips its content to a rounded rectangle of `radius`.
Item {
    id: frame
    property real radius: 14
    default property alias content: holder.data

    Item {
        id: holder
        anchors.fill: parent
        layer.enabled: true
        layer.smooth: true
        layer.effect: RoundedCut { radius: frame.radius }
    }
}

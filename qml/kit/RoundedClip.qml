import QtQuick

// Clips its content (its children) to a rounded rectangle of `radius`: they
// are drawn into a smooth layer, so that a turned or scaled clip stays
// smooth, and the layer is cut by RoundedCut.
Item {
    id: frame
    property real radius: 0
    default property alias content: holder.data

    Item {
        id: holder
        anchors.fill: parent
        layer.enabled: true
        layer.smooth: true
        layer.effect: RoundedCut { radius: frame.radius }
    }
}

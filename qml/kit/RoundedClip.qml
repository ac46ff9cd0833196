import QtQuick

// Clips its content (its children) to a rounded rectangle of `radius`, with
// an optional border `border` wide inside the edge, shaded from
// `borderStartColor` at `borderStart` to `borderEndColor` at `borderEnd`
// (the clip's coordinates). The content is drawn into a smooth layer, so
// that a turned or scaled clip stays smooth, and the layer is cut and
// outlined by RoundedCut.
Item {
    id: frame
    property real radius: 0
    property real border: 0
    property point borderStart: Qt.point(0, 0)
    property point borderEnd: Qt.point(width, height)
    property color borderStartColor: "white"
    property color borderEndColor: "white"
    default property alias content: holder.data

    Item {
        id: holder
        anchors.fill: parent
        layer.enabled: true
        layer.smooth: true
        layer.effect: RoundedCut {
            radius: frame.radius
            border: frame.border
            start: frame.borderStart
            end: frame.borderEnd
            startColor: frame.borderStartColor
            endColor: frame.borderEndColor
        }
    }
}

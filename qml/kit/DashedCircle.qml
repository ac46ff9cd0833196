import QtQuick
import QtQuick.Shapes
import Velmorra

// A circle drawn with a 1 pt dashed stroke inside the item (3 on, 4 off by
// default), no fill: the outline of a free seat.
Shape {
    id: circle
    property color color: "white"
    property real lineWidth: 1
    property var dashes: [3, 4]

    ShapePath {
        strokeColor: circle.color
        strokeWidth: circle.lineWidth
        fillColor: "transparent"
        strokeStyle: ShapePath.DashLine
        // Qt counts dashes in stroke widths.
        dashPattern: circle.dashes.map(d => d / circle.lineWidth)
        capStyle: ShapePath.FlatCap
        startX: circle.width / 2
        startY: circle.lineWidth / 2
        PathArc {
            x: circle.width / 2
            y: circle.height - circle.lineWidth / 2
            radiusX: (circle.width - circle.lineWidth) / 2
            radiusY: (circle.height - circle.lineWidth) / 2
        }
        PathArc {
            x: circle.width / 2
            y: circle.lineWidth / 2
            radiusX: (circle.width - circle.lineWidth) / 2
            radiusY: (circle.height - circle.lineWidth) / 2
        }
    }
}

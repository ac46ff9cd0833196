import QtQuick
import QtQuick.Shapes
import Velmorra

// A rounded rectangle drawn with a dashed stroke inside the item (4 on,
// 4 off by default), no fill: the border of a free seat's card.
Shape {
    id: frame
    property color color: "white"
    property real lineWidth: 1
    property real radius: 20
    property var dashes: [4, 4]

    ShapePath {
        id: path
        readonly property real h: frame.lineWidth / 2
        readonly property real r: Math.max(0, Math.min(frame.radius, frame.width / 2, frame.height / 2) - h)
        strokeColor: frame.color
        strokeWidth: frame.lineWidth
        fillColor: "transparent"
        strokeStyle: ShapePath.DashLine
        // Qt counts dashes in stroke widths.
        dashPattern: frame.dashes.map(d => d / frame.lineWidth)
        capStyle: ShapePath.FlatCap
        startX: h + r
        startY: h
        PathLine { x: frame.width - path.h - path.r; y: path.h }
        PathArc { x: frame.width - path.h; y: path.h + path.r; radiusX: path.r; radiusY: path.r }
        PathLine { x: frame.width - path.h; y: frame.height - path.h - path.r }
        PathArc { x: frame.width - path.h - path.r; y: frame.height - path.h; radiusX: path.r; radiusY: path.r }
        PathLine { x: path.h + path.r; y: frame.height - path.h }
        PathArc { x: path.h; y: frame.height - path.h - path.r; radiusX: path.r; radiusY: path.r }
        PathLine { x: path.h; y: path.h + path.r }
        PathArc { x: path.h + path.r; y: path.h; radiusX: path.r; radiusY: path.r }
    }
}

import QtQuick
import QtQuick.Shapes

// The round window of the crop square: the corners outside the circle
// dimmed (the square and the circle filled odd-even), and the circle's rim.
Item {
    id: mask
    property real side
    enabled: false

    Shape {
        anchors.fill: parent
        ShapePath {
            fillRule: ShapePath.OddEvenFill
            fillColor: Qt.rgba(0, 0, 0, 0.62)
            strokeColor: "transparent"
            startX: 0; startY: 0
            PathLine { x: mask.side; y: 0 }
            PathLine { x: mask.side; y: mask.side }
            PathLine { x: 0; y: mask.side }
            PathLine { x: 0; y: 0 }
            PathMove { x: mask.side; y: mask.side / 2 }
            PathArc { x: 0; y: mask.side / 2; radiusX: mask.side / 2; radiusY: mask.side / 2 }
            PathArc { x: mask.side; y: mask.side / 2; radiusX: mask.side / 2; radiusY: mask.side / 2 }
        }
        ShapePath {
            fillColor: "transparent"
            strokeColor: Qt.rgba(1, 1, 1, 0.9)
            strokeWidth: 1.5
            PathAngleArc { centerX: mask.side / 2; centerY: mask.side / 2; radiusX: mask.side / 2 - 0.75; radiusY: mask.side / 2 - 0.75; startAngle: 0; sweepAngle: 360 }
        }
    }
}

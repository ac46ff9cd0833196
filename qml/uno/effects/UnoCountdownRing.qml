import QtQuick
import QtQuick.Shapes
import Velmorra
import Velmorra.Shell

// The heist's countdown: a track, the share of time left drawn clockwise
// from the top (danger-red below `dangerBelow`), and the swap symbol.
Item {
    id: ring
    property real progress: 1
    property real dangerBelow: 0.4

    width: 62
    height: 62

    Shape {
        anchors.fill: parent
        ShapePath {
            strokeColor: Qt.rgba(1, 1, 1, 0.12)
            strokeWidth: 4
            fillColor: "transparent"
            capStyle: ShapePath.FlatCap
            PathAngleArc { centerX: 31; centerY: 31; radiusX: 29; radiusY: 29; startAngle: 0; sweepAngle: 360 }
        }
        ShapePath {
            strokeColor: ring.progress < ring.dangerBelow ? VM.danger : VM.gamesAccent
            strokeWidth: ring.progress > 0 ? 4 : 0
            fillColor: "transparent"
            capStyle: ShapePath.RoundCap
            PathAngleArc { centerX: 31; centerY: 31; radiusX: 29; radiusY: 29; startAngle: -90; sweepAngle: 360 * ring.progress }
        }
    }
    SymbolImage {
        anchors.centerIn: parent
        name: "arrow.left.arrow.right"
        size: 22
        font.weight: Font.DemiBold
    }
}

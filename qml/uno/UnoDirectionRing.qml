import QtQuick
import QtQuick.Shapes
import Velmorra
import Velmorra.Shell
import Velmorra.Uno

// The dashed ring that turns in the direction of play; its phase comes from
// the screen model every frame.
Item {
    id: ring
    property UnoGameModel game
    property real phase: 0

    FrameAnimation {
        running: ring.visible
        onTriggered: ring.phase = ring.game.ringPhase()
    }

    Shape {
        anchors.fill: parent
        layer.enabled: true
        layer.smooth: true
        rotation: ring.phase / 12
        ShapePath {
            strokeColor: Qt.rgba(1, 1, 1, 0.10)
            strokeWidth: 1.5
            fillColor: "transparent"
            strokeStyle: ShapePath.DashLine
            dashPattern: [3, 4]
            PathAngleArc {
                centerX: ring.width / 2
                centerY: ring.height / 2
                radiusX: ring.width / 2 - 2
                radiusY: ring.height / 2 - 2
                startAngle: ring.phase
                sweepAngle: 360
            }
        }
    }
}

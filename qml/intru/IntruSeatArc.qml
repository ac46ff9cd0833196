import QtQuick
import QtQuick.Shapes
import Velmorra
import Velmorra.Shell
import Velmorra.Intru

// The speaking turn's arc around a seat: the share of the turn left, from
// twelve o'clock clockwise, red in the last 5 s. The numbers come from the
// Clock's time; the timer only repaints, at most every 0.05 s.
//   endsAt: the end of the turn (a date); total: the turn's length in seconds
Shape {
    id: arc
    property var endsAt
    property real total: 0
    property int tick: 0
    readonly property var state_: (tick, IntruDraw.ring(endsAt, total))

    Timer {
        interval: 50
        repeat: true
        running: arc.visible
        onTriggered: arc.tick++
    }

    ShapePath {
        strokeColor: arc.state_.progress > 0 ? (arc.state_.urgent ? VM.danger : VM.gamesAccent) : "transparent"
        strokeWidth: 3
        fillColor: "transparent"
        capStyle: ShapePath.RoundCap
        PathAngleArc {
            centerX: arc.width / 2
            centerY: arc.height / 2
            radiusX: (arc.width - 3) / 2
            radiusY: radiusX
            startAngle: -90
            sweepAngle: 360 * arc.state_.progress
        }
    }
}

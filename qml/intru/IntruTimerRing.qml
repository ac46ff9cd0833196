import QtQuick
import QtQuick.Shapes
import Velmorra
import Velmorra.Shell
import Velmorra.Intru

// A countdown ring with the seconds left in its middle, red and beating in
// the last five seconds. The numbers come from the Clock's time; the timer
// here only repaints.
Item {
    id: ring
    property var endsAt        // a date, or undefined when no countdown runs
    property real total: 0     // seconds
    property color tint: VM.gamesAccent
    property real size: 44

    property int tick: 0
    readonly property var state_: (tick, IntruDraw.ring(endsAt, total))
    readonly property color arcColor: state_.urgent ? VM.danger : tint

    width: size
    height: size
    scale: state_.scale
    Accessible.role: Accessible.StaticText
    Accessible.name: state_.spoken

    Timer {
        interval: 50
        repeat: true
        running: ring.visible
        onTriggered: ring.tick++
    }

    Shape {
        anchors.fill: parent
        ShapePath {
            strokeColor: Qt.rgba(1, 1, 1, 0.1)
            strokeWidth: 3
            fillColor: "transparent"
            capStyle: ShapePath.FlatCap
            PathAngleArc {
                centerX: ring.size / 2; centerY: ring.size / 2
                radiusX: (ring.size - 3) / 2; radiusY: radiusX
                startAngle: 0; sweepAngle: 360
            }
        }
        ShapePath {
            strokeColor: ring.state_.progress > 0 ? ring.arcColor : "transparent"
            strokeWidth: 3
            fillColor: "transparent"
            capStyle: ShapePath.RoundCap
            PathAngleArc {
                centerX: ring.size / 2; centerY: ring.size / 2
                radiusX: (ring.size - 3) / 2; radiusY: radiusX
                startAngle: -90; sweepAngle: 360 * ring.state_.progress
            }
        }
    }

    KitText {
        anchors.centerIn: parent
        text: ring.state_.label
        font.pixelSize: ring.size * 0.34
        font.weight: Font.Black
        color: ring.state_.urgent ? VM.danger : "white"
    }
}

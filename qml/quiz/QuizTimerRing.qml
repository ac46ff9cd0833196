import QtQuick
import QtQuick.Shapes
import Velmorra
import Velmorra.Shell
import Velmorra.Quiz

// The question's countdown: a ring that empties, the whole seconds left in
// its centre, red and pulsing over the last three seconds.
Item {
    id: ring
    property real remaining: 0
    property real total: 0
    property bool running: false

    readonly property bool warning: QuizRules.ringWarning(remaining, running)
    readonly property real fraction: QuizRules.ringFraction(remaining, total)
    readonly property int shown: QuizRules.shownSecond(remaining)
    readonly property color tone: warning ? VM.no : VM.gamesAccent

    width: 46
    height: 46
    scale: QuizRules.ringPulse(remaining, running) ? 1.07 : 1
    Behavior on scale { NumberAnimation { duration: 180; easing.type: Easing.OutQuad } }
    Accessible.role: Accessible.StaticText
    Accessible.name: QuizRules.ringLabel(remaining)

    property real arc: fraction
    Behavior on arc { NumberAnimation { duration: 50; easing.type: Easing.Linear } }

    Shape {
        anchors.fill: parent
        layer.enabled: true
        layer.samples: 4
        ShapePath {
            strokeColor: Qt.rgba(1, 1, 1, 0.1)
            strokeWidth: 4
            fillColor: "transparent"
            PathAngleArc { centerX: 23; centerY: 23; radiusX: 21; radiusY: 21; startAngle: 0; sweepAngle: 360 }
        }
        ShapePath {
            strokeColor: ring.arc > 0 ? ring.tone : "transparent"
            strokeWidth: 4
            fillColor: "transparent"
            capStyle: ShapePath.RoundCap
            PathAngleArc {
                centerX: 23; centerY: 23; radiusX: 21; radiusY: 21
                startAngle: -90
                sweepAngle: 360 * ring.arc
            }
        }
    }
    KitText {
        objectName: "ringNumber"
        anchors.centerIn: parent
        text: ring.shown
        font.pixelSize: 15
        font.weight: Font.Black
        color: ring.warning ? VM.no : "white"
    }
}

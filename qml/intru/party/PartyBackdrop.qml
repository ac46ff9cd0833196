import QtQuick
import Velmorra
import Velmorra.Shell

// The party's backdrop: the page colour lit by soft glows of `tint`, which
// follow a change of colour with the step's spring.
Rectangle {
    id: backdrop
    property color tint: VM.gamesAccent
    property color shown: tint
    Behavior on shown { ColorAnimation { duration: SpringCurve.duration(0.4, 0.85) } }

    color: VM.bg
    RadialGlow {
        anchors.fill: parent
        centerX: 0.15
        centerY: 0.1
        radius: 420
        stops: [[0, backdrop.shown, 0.32], [1, backdrop.shown, 0]]
    }
    RadialGlow {
        anchors.fill: parent
        centerX: 0.9
        centerY: 0.85
        radius: 380
        stops: [[0, backdrop.shown, 0.22], [1, backdrop.shown, 0]]
    }
}

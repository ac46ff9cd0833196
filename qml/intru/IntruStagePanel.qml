import QtQuick
import Velmorra
import Velmorra.Shell

// The dark panel behind a phase stage, lit from its top centre in the
// stage's colour, with a faint edge of it. It fills its container.
//   tint: the stage's colour (clear leaves the dark fill alone)
Item {
    id: panel
    property color tint: "transparent"

    Rectangle {
        anchors.fill: parent
        radius: 30
        color: Qt.rgba(VM.bg.r, VM.bg.g, VM.bg.b, 0.96)
    }
    RoundedClip {
        anchors.fill: parent
        radius: 30
        RadialGlow {
            anchors.fill: parent
            centerX: 0.5
            centerY: 0
            radius: 360
            stops: [[0, panel.tint, 0.28 * panel.tint.a], [0.5, panel.tint, 0.05 * panel.tint.a], [1, panel.tint, 0]]
        }
    }
    Rectangle {
        anchors.fill: parent
        radius: 30
        color: "transparent"
        border.width: 1
        border.color: Qt.rgba(panel.tint.r, panel.tint.g, panel.tint.b, 0.35 * panel.tint.a)
    }
}

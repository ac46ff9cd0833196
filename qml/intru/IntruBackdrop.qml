import QtQuick
import Velmorra
import Velmorra.Shell

// The impostor screen's ground: the dark page under a glow of the phase's
// tint, which follows the phase softly.
Item {
    id: backdrop
    property color tint: VM.gamesAccent

    Rectangle { anchors.fill: parent; color: VM.bg }
    RadialGlow {
        anchors.fill: parent
        centerY: 0.3
        radius: 420
        stops: [[0, backdrop.tint, 0.22], [1, backdrop.tint, 0]]
    }
}

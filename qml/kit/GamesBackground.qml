import QtQuick
import Velmorra
import QtQuick.Shapes
import Velmorra.Shell

// The games screens' background: the page colour with a warm glow from the
// top trailing corner.
Rectangle {
    color: VM.bg
    RadialGlow {
        anchors.fill: parent
        centerX: 0.9
        centerY: 0
        radius: 440
        stops: [[0, VM.gamesAccent, 0.22], [0.5, VM.gamesAccent, 0.05], [1, VM.gamesAccent, 0]]
    }
}

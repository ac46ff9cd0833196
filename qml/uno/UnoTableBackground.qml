import QtQuick
import QtQuick.Shapes
import Velmorra
import Velmorra.Shell

// The felt behind the card table: a deep green pool of light, a warm glow
// rising from below, a faint globe watermark and the felt's outline. Fill
// the whole screen with it.
Rectangle {
    id: table
    color: "#020605"

    Shape {
        anchors.fill: parent
        ShapePath {
            strokeWidth: -1
            fillGradient: RadialGradient {
                centerX: table.width / 2
                centerY: table.height / 2
                focalX: centerX
                focalY: centerY
                centerRadius: 560
                focalRadius: 10
                GradientStop { position: 0; color: "#14372D" }
                GradientStop { position: 0.5; color: "#081B16" }
                GradientStop { position: 1; color: "#020605" }
            }
            startX: 0; startY: 0
            PathLine { x: table.width; y: 0 }
            PathLine { x: table.width; y: table.height }
            PathLine { x: 0; y: table.height }
            PathLine { x: 0; y: 0 }
        }
    }
    RadialGlow {
        anchors.fill: parent
        centerX: 0.5
        centerY: 1.15
        radius: 420
        stops: [[0, VM.gamesAccent, 0.1], [1, VM.gamesAccent, 0]]
    }
    Image {
        anchors.centerIn: parent
        width: 320
        height: 320
        // The globe with its colours 70 % of the way to grey, drawn as it
        // is: a desaturating effect kept a layer and a shader of its own.
        source: Art.url("GlobeMuted")
        sourceSize: Qt.size(320, 320)
        fillMode: Image.PreserveAspectFit
        opacity: 0.05
    }
    Rectangle {
        x: table.width * 0.05
        y: table.height * 0.07
        width: table.width * 0.9
        height: table.height * 0.86
        radius: table.height * 0.45
        color: "transparent"
        border.width: 1
        border.color: Qt.rgba(1, 1, 1, 0.05)
    }
}

import QtQuick
import QtQuick.Shapes
import Velmorra
import Velmorra.Shell

// A short red glow around the screen's edges when the local player is
// punished: up in 0.18 s, held to 0.25 s, gone by 1.25 s. Takes no touches.
Item {
    id: vignette
    property real strength: 0

    enabled: false
    opacity: strength

    Shape {
        anchors.fill: parent
        ShapePath {
            strokeColor: "transparent"
            fillGradient: RadialGradient {
                centerX: vignette.width / 2
                centerY: vignette.height / 2
                focalX: centerX
                focalY: centerY
                centerRadius: 520
                focalRadius: 160
                GradientStop { position: 0; color: "transparent" }
                GradientStop { position: 1; color: Qt.rgba(VM.danger.r, VM.danger.g, VM.danger.b, 0.55) }
            }
            PathLine { x: vignette.width; y: 0 }
            PathLine { x: vignette.width; y: vignette.height }
            PathLine { x: 0; y: vignette.height }
            PathLine { x: 0; y: 0 }
        }
    }

    SequentialAnimation {
        running: true
        NumberAnimation { target: vignette; property: "strength"; to: 1; duration: 180; easing.type: Easing.OutQuad }
        PauseAnimation { duration: 70 }
        NumberAnimation { target: vignette; property: "strength"; to: 0; duration: 1000; easing.type: Easing.InQuad }
    }
}

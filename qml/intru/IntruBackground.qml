import QtQuick
import Velmorra
import Velmorra.Shell

// The impostor screens' backdrop: the page colour, a glow of `tint` that
// breathes between radius 400 and 470 every 8 s, and a faint accent glow
// from the top right. A new tint fades in over 0.9 s.
Rectangle {
    id: backdrop
    property color tint: VM.gamesAccent
    property real glowRadius: 400

    color: VM.bg
    TintFade {
        id: tintFade
        tint: backdrop.tint
        duration: 900
    }

    SequentialAnimation on glowRadius {
        loops: Animation.Infinite
        NumberAnimation { to: 470; duration: 4000; easing.type: Easing.InOutQuad }
        NumberAnimation { to: 400; duration: 4000; easing.type: Easing.InOutQuad }
    }

    // The glow starts about 10 points out from its centre.
    component TintGlow: RadialGlow {
        property color glowTint
        anchors.fill: parent
        centerX: 0.5
        centerY: 0.42
        radius: backdrop.glowRadius
        stops: [[0.025, glowTint, 0.26], [0.5, glowTint, 0.06], [1, glowTint, 0]]
    }
    TintGlow {
        glowTint: tintFade.fading
        opacity: 1 - tintFade.progress
        visible: tintFade.progress < 1
    }
    TintGlow {
        glowTint: tintFade.shown
        opacity: tintFade.progress
    }
    RadialGlow {
        anchors.fill: parent
        centerX: 0.95
        centerY: 0
        radius: 300
        stops: [[0, VM.gamesAccent, 0.14], [1, VM.gamesAccent, 0]]
    }
}

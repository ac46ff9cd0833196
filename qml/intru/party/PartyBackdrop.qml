import QtQuick
import Velmorra
import Velmorra.Shell

// The party's backdrop: the page colour lit by soft glows of `tint`, which
// follow a change of colour with the step's spring.
Rectangle {
    id: backdrop
    property color tint: VM.gamesAccent

    color: VM.bg
    TintFade {
        id: tintFade
        tint: backdrop.tint
        duration: SpringCurve.duration(0.4, 0.85)
    }

    component Glows: Item {
        property color glowTint
        anchors.fill: parent
        RadialGlow {
            anchors.fill: parent
            centerX: 0.15
            centerY: 0.1
            radius: 420
            stops: [[0, parent.glowTint, 0.32], [1, parent.glowTint, 0]]
        }
        RadialGlow {
            anchors.fill: parent
            centerX: 0.9
            centerY: 0.85
            radius: 380
            stops: [[0, parent.glowTint, 0.22], [1, parent.glowTint, 0]]
        }
    }
    Glows {
        glowTint: tintFade.fading
        opacity: 1 - tintFade.progress
        visible: tintFade.progress < 1
    }
    Glows {
        glowTint: tintFade.shown
        opacity: tintFade.progress
    }
}

import QtQuick
import Velmorra
import Velmorra.Shell

Rectangle {
    color: VM.bg
    RadialGlow {
        anchors.fill: parent
        centerX: 0.15
        centerY: 0
        radius: 460
        stops: [[0, VM.jade, 0.26], [0.5, VM.jade, 0.07], [1, VM.jade, 0]]
    }
    RadialGlow {
        anchors.fill: parent
        centerX: 0.9
        centerY: 1
        radius: 360
        stops: [[0, VM.jade, 0.10], [1, VM.jade, 0]]
    }
}

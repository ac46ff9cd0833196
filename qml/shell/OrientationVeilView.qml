import QtQuick
import Velmorra
import Velmorra.Shell

// Covers the screen while the window turns; the covered veil takes every
// touch, the uncovered one none.
Item {
    id: veil
    readonly property bool covered: Veil ? Veil.covered : false

    enabled: covered
    opacity: covered ? 1 : 0
    visible: opacity > 0
    Behavior on opacity { NumberAnimation { duration: 220; easing.type: Easing.InOutQuad } }

    MouseArea { anchors.fill: parent }
    Rectangle { anchors.fill: parent; color: VM.bg }
    RadialGlow {
        anchors.fill: parent
        radius: 320
        stops: [[0, VM.gamesAccent, 0.14], [1, VM.gamesAccent, 0]]
    }
    Image {
        anchors.centerIn: parent
        width: 64
        height: 64
        source: Art.url("GlobeCoral")
        sourceSize: Qt.size(128, 128)
        fillMode: Image.PreserveAspectFit
        opacity: 0.55
    }
}

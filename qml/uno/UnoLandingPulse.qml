import QtQuick
import Velmorra

// The ring and glow that swell and fade around the discard pile when a card lands.
Item {
    id: pulse
    property color tint: "white"
    property real pileW: 78
    property bool expanded: false
    width: pileW * 1.1
    height: pileW * 1.6

    Rectangle {
        anchors.fill: parent
        radius: pulse.pileW * 0.2
        color: Qt.rgba(pulse.tint.r, pulse.tint.g, pulse.tint.b, 0.35)
        scale: pulse.expanded ? 1.35 : 0.9
        opacity: pulse.expanded ? 0 : 0.8
        Behavior on scale { NumberAnimation { duration: 550; easing.type: Easing.OutCubic } }
        Behavior on opacity { NumberAnimation { duration: 550; easing.type: Easing.OutCubic } }
    }
    Rectangle {
        anchors.fill: parent
        radius: pulse.pileW * 0.2
        color: "transparent"
        border.width: 3
        border.color: pulse.tint
        scale: pulse.expanded ? 1.55 : 0.92
        opacity: pulse.expanded ? 0 : 0.85
        Behavior on scale { NumberAnimation { duration: 550; easing.type: Easing.OutCubic } }
        Behavior on opacity { NumberAnimation { duration: 550; easing.type: Easing.OutCubic } }
    }
    Component.onCompleted: expanded = true
}

import QtQuick
import Velmorra
import Velmorra.Shell

// Three rings that keep growing from `fromScale` to `toScale` while fading
// from `fromOpacity` to 0, one starting every `delay` seconds, each cycle
// lasting `duration` seconds (an ease-out). Used behind the launch globe and
// the quick-match emblem.
Item {
    id: rings
    property real ringSize: 96
    property real fromScale: 0.6
    property real toScale: 2.5
    property real fromOpacity: 0.7
    property real duration: 2.4
    property real delay: 0.8
    property bool running: false

    Repeater {
        model: 3
        Rectangle {
            id: ring
            required property int index
            property real t: 0
            anchors.centerIn: parent
            width: rings.ringSize
            height: rings.ringSize
            radius: width / 2
            color: "transparent"
            border.width: 1.5
            border.color: Qt.rgba(VM.gamesAccent.r, VM.gamesAccent.g, VM.gamesAccent.b, 0.5)
            scale: rings.fromScale + (rings.toScale - rings.fromScale) * t
            opacity: rings.running ? rings.fromOpacity * (1 - t) : rings.fromOpacity
            SequentialAnimation {
                running: rings.running
                PauseAnimation { duration: Math.round(rings.delay * 1000 * ring.index) }
                NumberAnimation {
                    target: ring
                    property: "t"
                    from: 0
                    to: 1
                    duration: Math.round(rings.duration * 1000)
                    easing.type: Easing.OutQuad
                    loops: Animation.Infinite
                }
            }
        }
    }
}

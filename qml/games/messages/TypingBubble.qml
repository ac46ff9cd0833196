import QtQuick
import Velmorra
import Velmorra.Shell

// Three dots bobbing in a wave on the friend's side while the friend types.
Rectangle {
    id: bubble
    property bool seen: true
    implicitWidth: dots.implicitWidth + 32
    implicitHeight: 7 + 28
    width: implicitWidth
    radius: 21
    color: VM.surfaceHigh
    Accessible.name: "Ton ami écrit"

    Row {
        id: dots
        anchors.centerIn: parent
        spacing: 5
        Repeater {
            model: 3
            Rectangle {
                id: dot
                required property int index
                width: 7; height: 7; radius: 3.5
                color: Qt.rgba(1, 1, 1, 0.6)
                SequentialAnimation on y {
                    objectName: "typingDot"
                    // Still while its chat is not shown or nobody can see it.
                    running: dot.visible && bubble.seen
                    loops: Animation.Infinite
                    PauseAnimation { duration: 150 * dot.index }
                    SequentialAnimation {
                        loops: Animation.Infinite
                        NumberAnimation { from: 3; to: -3; duration: 500; easing.type: Easing.InOutQuad }
                        NumberAnimation { from: -3; to: 3; duration: 500; easing.type: Easing.InOutQuad }
                    }
                }
            }
        }
    }
}

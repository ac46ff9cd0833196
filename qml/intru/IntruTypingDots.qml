import QtQuick
import Velmorra
import Velmorra.Shell

// Three accent dots on a faint capsule whose bright crest runs from the
// first to the third once every 1.2 s: somebody is writing.
Rectangle {
    id: dots
    property real phase: 0

    implicitWidth: row.implicitWidth + 18
    implicitHeight: 20
    radius: height / 2
    color: Qt.rgba(1, 1, 1, 0.08)

    NumberAnimation on phase {
        from: 0
        to: 2 * Math.PI
        duration: 1200
        loops: Animation.Infinite
    }

    Row {
        id: row
        anchors.centerIn: parent
        spacing: 4
        Repeater {
            model: 3
            Rectangle {
                required property int index
                width: 5
                height: 5
                radius: 2.5
                color: VM.gamesAccent
                opacity: 0.3 + 0.7 * Math.max(0, Math.sin(dots.phase - 0.7 * index))
            }
        }
    }
}

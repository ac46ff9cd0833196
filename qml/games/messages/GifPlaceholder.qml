import QtQuick
import Velmorra
import Velmorra.Shell

// The shimmering cell shown while a GIF loads: a faint band sweeping left
// to right every 1.2 s.
Rectangle {
    id: cell
    property bool seen: true
    color: VM.surfaceHigh
    clip: true
    Rectangle {
        id: band
        width: parent.width
        height: parent.height
        gradient: Gradient {
            orientation: Gradient.Horizontal
            GradientStop { position: 0; color: "transparent" }
            GradientStop { position: 0.5; color: Qt.rgba(1, 1, 1, 0.06) }
            GradientStop { position: 1; color: "transparent" }
        }
        NumberAnimation on x {
            objectName: "shimmer"
            // Still while the cell is not shown or nobody can see it.
            running: band.visible && cell.seen
            from: -160; to: 160
            duration: 1200
            loops: Animation.Infinite
        }
    }
}

import QtQuick
import Velmorra.Shell

// A band of the page colour over the top of a screen, under the status bar,
// so content passing there fades out. It takes no touches.
Rectangle {
    property real topInset: 0

    anchors.top: parent ? parent.top : undefined
    width: parent ? parent.width : 0
    height: topInset + 26
    enabled: false
    gradient: Gradient {
        GradientStop { position: 0; color: VM.bg }
        GradientStop { position: topInset / (topInset + 26) * 0.85; color: VM.bg }
        GradientStop { position: 1; color: Qt.rgba(VM.bg.r, VM.bg.g, VM.bg.b, 0) }
    }
}

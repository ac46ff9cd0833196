import QtQuick
import Velmorra
import Velmorra.Shell

// The quiet line over the tab bar while a newer window of the same account
// has the live connection. It opens to its text's height and closes to none,
// keeping its text while it closes.
Item {
    id: line
    property bool shown: false

    height: shown ? label.implicitHeight + 16 : 0
    clip: true
    visible: height > 0
    Behavior on height { Spring { response: 0.5; dampingFraction: 0.85 } }

    Rectangle {
        anchors.fill: parent
        color: Qt.rgba(VM.bg.r, VM.bg.g, VM.bg.b, 0.94)
    }
    Rectangle { width: parent.width; height: 1; color: VM.hairline }
    KitText {
        id: label
        objectName: "replacedText"
        x: 20
        y: 8
        width: parent.width - 40
        text: "Velmorra est ouvert dans une autre fenêtre. Touche pour reprendre ici."
        font.pixelSize: 13
        color: VM.textSecondary
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
    }
}

import QtQuick
import Velmorra
import Velmorra.Shell

// The small capsule of a game badge ("Original", "Nouveau"…).
Rectangle {
    property string text

    implicitWidth: label.implicitWidth + 14
    implicitHeight: label.implicitHeight + 6
    radius: height / 2
    color: Qt.rgba(VM.gamesAccent.r, VM.gamesAccent.g, VM.gamesAccent.b, 0.14)
    KitText {
        id: label
        anchors.centerIn: parent
        text: parent.text.toUpperCase()
        font.pixelSize: 9
        font.weight: Font.DemiBold
        font.letterSpacing: 0.8
        color: VM.gamesAccent
    }
}

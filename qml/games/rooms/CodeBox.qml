import QtQuick
import Velmorra
import Velmorra.Shell

// One digit of a room code; the active box is the one the next digit fills.
Rectangle {
    property string text
    property bool isActive: false

    width: 62
    height: 78
    radius: 18
    color: VM.surface
    border.width: isActive ? 1.5 : 1
    border.color: isActive ? Qt.rgba(VM.gamesAccent.r, VM.gamesAccent.g, VM.gamesAccent.b, 0.9) : VM.hairline
    KitText {
        anchors.centerIn: parent
        text: parent.text
        font.pixelSize: 30
        font.weight: Font.Black
    }
}

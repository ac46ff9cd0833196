import QtQuick
import Velmorra

// A plain capsule standing in for an effect that is drawn in full elsewhere.
Rectangle {
    property alias text: label.text
    width: label.implicitWidth + 28
    height: 36
    radius: 18
    color: Qt.rgba(0, 0, 0, 0.55)
    border.width: 1
    border.color: Qt.rgba(1, 1, 1, 0.15)
    KitText {
        id: label
        anchors.centerIn: parent
        font.pixelSize: 15
        font.weight: Font.Bold
    }
}

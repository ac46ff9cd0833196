import QtQuick
import Velmorra
import Velmorra.Shell

// A free seat of the lobby: a dashed disc and card, no fill.
Item {
    implicitHeight: 124
    Accessible.name: "Place libre"

    DashedRect {
        anchors.fill: parent
        radius: 20
        color: VM.hairline
    }
    Column {
        anchors.centerIn: parent
        spacing: 8
        DashedCircle {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 52
            height: 52
            color: VM.textTertiary
        }
        KitText {
            text: "Place libre"
            font.pixelSize: 12
            color: VM.textTertiary
        }
    }
}

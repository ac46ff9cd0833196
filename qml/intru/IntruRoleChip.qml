import QtQuick
import Velmorra
import Velmorra.Shell
import Velmorra.Intru

// A capsule naming a role with its symbol, in its colour.
Rectangle {
    id: chip
    property string role
    property bool large: false
    readonly property var look: IntruDraw.role(role)

    implicitWidth: content.implicitWidth + (large ? 24 : 14)
    implicitHeight: large ? 28 : 19
    radius: height / 2
    color: Qt.rgba(look.tint.r, look.tint.g, look.tint.b, 0.16)
    border.width: 1
    border.color: Qt.rgba(look.tint.r, look.tint.g, look.tint.b, 0.45)

    Row {
        id: content
        anchors.centerIn: parent
        spacing: 5
        SymbolImage {
            anchors.verticalCenter: parent.verticalCenter
            name: chip.look.symbol ?? ""
            size: chip.large ? 12 : 9
            font.weight: Font.Bold
            color: chip.look.tint
        }
        KitText {
            anchors.verticalCenter: parent.verticalCenter
            text: chip.look.upper ?? ""
            font.pixelSize: chip.large ? 12 : 9.5
            font.weight: Font.Black
            font.letterSpacing: 0.6
            color: chip.look.tint
            maximumLineCount: 1
        }
    }
}

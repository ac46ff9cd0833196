import QtQuick
import Velmorra
import Velmorra.Shell

// A figure over its caption on a small card.
VmCard {
    id: stat
    property string value
    property string label

    implicitHeight: Math.max(80, column.implicitHeight + 24)
    radius: 20
    fill: VM.surface
    Accessible.role: Accessible.StaticText
    Accessible.name: value + " " + label

    Column {
        id: column
        anchors.centerIn: parent
        width: parent.width - 16
        spacing: 4
        KitText {
            objectName: "statValue"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: stat.value
            font.pixelSize: 22
            font.weight: Font.Black
            fontSizeMode: Text.HorizontalFit
            minimumPixelSize: 13
            elide: Text.ElideRight
        }
        KitText {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: stat.label
            font.pixelSize: 13
            color: VM.textSecondary
        }
    }
}

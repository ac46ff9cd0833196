import QtQuick
import Velmorra
import Velmorra.Shell

Column {
    spacing: 10
    Accessible.role: Accessible.StaticText
    Accessible.name: first.text + " " + second.text

    Column {
        x: 28
        width: parent.width - 56
        spacing: 5
        KitText {
            id: first
            width: parent.width
            text: "Chaque utilisation, petite ou grande, contribue à VELMORRA Solvani."
            font.pixelSize: 13
            font.weight: Font.Medium
            color: Qt.rgba(1, 1, 1, 0.62)
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
        }
        KitText {
            id: second
            width: parent.width
            text: "Quand la Terre tremble, l'humanité s'élève."
            font.pixelSize: 12
            color: Qt.rgba(1, 1, 1, 0.38)
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
        }
    }
    Image {
        objectName: "solvaniLogo"
        anchors.horizontalCenter: parent.horizontalCenter
        height: 30
        width: implicitWidth > 0 ? implicitWidth * 30 / implicitHeight : 0
        source: Art.url("SolvaniLogo")
        sourceSize.height: 60
        fillMode: Image.PreserveAspectFit
        opacity: 0.85
        Accessible.name: "VELMORRA Solvani"
    }
}

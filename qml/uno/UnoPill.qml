import QtQuick
import Velmorra
import Velmorra.Shell

// One capsule button of the controls column; a pulsing pill breathes with
// the table's rhythm.
PressableStyle {
    id: pill
    property string title
    property string symbol
    property bool prominent: false
    property bool pulsing: false
    property real pulse: 0

    implicitHeight: 42
    width: parent ? parent.width : 132
    Accessible.name: title

    contentItem: Item {
        implicitHeight: 42
        Rectangle {
            anchors.fill: parent
            radius: height / 2
            color: pill.prominent ? VM.gamesAccent : Qt.rgba(1, 1, 1, 0.11)
            border.width: pill.prominent && pill.pulsing ? 1 + 3 * pill.pulse : 0
            border.color: Qt.rgba(VM.gamesAccent.r, VM.gamesAccent.g, VM.gamesAccent.b, 0.5)
        }
        Row {
            anchors.centerIn: parent
            spacing: 6
            SymbolImage {
                visible: pill.symbol !== ""
                anchors.verticalCenter: parent.verticalCenter
                name: pill.symbol
                size: 12
                color: pill.prominent ? VM.bg : "white"
            }
            KitText {
                anchors.verticalCenter: parent.verticalCenter
                text: pill.title
                font.pixelSize: 14
                font.weight: Font.Black
                elide: Text.ElideRight
                color: pill.prominent ? VM.bg : "white"
            }
        }
    }
    transform: Scale {
        origin.x: pill.width / 2
        origin.y: pill.height / 2
        xScale: pill.pulsing ? 1 + 0.05 * pill.pulse : 1
        yScale: xScale
    }
}

import QtQuick
import Velmorra
import Velmorra.Shell

// One side of the mode switch; the whole capsule takes taps.
Item {
    id: segment
    property string title
    property string symbol
    property bool isOn: false
    signal picked()

    implicitWidth: label.implicitWidth + 26
    implicitHeight: 32
    Accessible.role: Accessible.Button
    Accessible.name: title
    Accessible.selected: isOn

    Row {
        id: label
        anchors.centerIn: parent
        spacing: 5
        readonly property color tint: segment.isOn ? VM.bg : Qt.rgba(1, 1, 1, 0.55)
        SymbolImage {
            visible: segment.symbol.length > 0
            anchors.verticalCenter: parent.verticalCenter
            name: segment.symbol
            size: 10
            font.weight: Font.DemiBold
            color: label.tint
        }
        KitText {
            anchors.verticalCenter: parent.verticalCenter
            text: segment.title
            font.pixelSize: 13
            font.weight: Font.Bold
            color: label.tint
        }
    }
    MouseArea {
        anchors.fill: parent
        onClicked: segment.picked()
    }
    KeyboardArea {
        ringRadius: height / 2
        onActivated: segment.picked()
    }
}

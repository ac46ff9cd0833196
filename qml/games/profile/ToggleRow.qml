import QtQuick
import QtQuick.Controls
import Velmorra
import Velmorra.Shell

// A switch row of the settings: symbol, title and the switch. Only the
// user's move reports (`toggled`): showing the row reports nothing.
Item {
    id: row
    property string symbol
    property string title
    property bool checked
    signal toggled(bool on)

    height: 56
    Row {
        x: 18
        width: parent.width - 36
        anchors.verticalCenter: parent.verticalCenter
        spacing: 14
        Item {
            width: 30
            height: 30
            anchors.verticalCenter: parent.verticalCenter
            SymbolImage { anchors.centerIn: parent; name: row.symbol; size: 17; color: Qt.rgba(1, 1, 1, 0.85) }
        }
        KitText {
            width: parent.width - 30 - 14 - 14 - toggle.width
            anchors.verticalCenter: parent.verticalCenter
            wrapMode: Text.Wrap
            text: row.title
            font.pixelSize: 16
        }
        Switch {
            id: toggle
            objectName: "switch_" + row.title
            anchors.verticalCenter: parent.verticalCenter
            checked: row.checked
            onToggled: row.toggled(checked)
            // A capsule with a round knob, tinted with the accent when on.
            indicator: Rectangle {
                implicitWidth: 51
                implicitHeight: 31
                x: toggle.leftPadding
                y: (toggle.height - height) / 2
                radius: height / 2
                color: toggle.checked ? VM.gamesAccent : Qt.rgba(120 / 255, 120 / 255, 128 / 255, 0.32)
                Behavior on color { ColorAnimation { duration: 200 } }
                Rectangle {
                    width: 27
                    height: 27
                    radius: height / 2
                    y: 2
                    x: toggle.checked ? parent.width - width - 2 : 2
                    color: "white"
                    Behavior on x { NumberAnimation { duration: 200; easing.type: Easing.OutCubic } }
                }
            }
        }
    }
}

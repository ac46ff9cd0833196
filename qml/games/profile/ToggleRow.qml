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
            palette.highlight: VM.gamesAccent
            onToggled: row.toggled(checked)
        }
    }
}

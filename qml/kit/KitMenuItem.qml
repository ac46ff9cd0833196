import QtQuick
import QtQuick.Controls
import Velmorra
import Velmorra.Shell

// One entry of a `KitMenu`: an optional symbol, then the text, in white, or
// in red when it removes or blocks someone.
MenuItem {
    id: item
    property string symbol: ""
    property bool destructive: false

    leftPadding: 16
    rightPadding: 20
    // No check mark and no submenu arrow: the style's pictures for them,
    // made though never shown, would be the first pictures read by file and
    // load every image format plugin with them.
    indicator: null
    arrow: null
    background: Rectangle {
        color: item.highlighted ? Qt.rgba(1, 1, 1, 0.08) : "transparent"
    }
    contentItem: Row {
        spacing: 10
        SymbolImage {
            visible: item.symbol !== ""
            anchors.verticalCenter: parent.verticalCenter
            name: item.symbol; size: 16
            color: item.destructive ? VM.danger : "white"
        }
        KitText {
            anchors.verticalCenter: parent.verticalCenter
            text: item.text
            font.pixelSize: 15
            color: item.destructive ? VM.danger : "white"
        }
    }
}

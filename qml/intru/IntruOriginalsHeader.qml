import QtQuick
import Velmorra
import Velmorra.Shell

// "VELMORRA ORIGINALS" with its sparkles, over the rule lists.
Row {
    property real symbolSize: 12
    spacing: 8
    SymbolImage {
        anchors.verticalCenter: parent.verticalCenter
        name: "sparkles"
        size: parent.symbolSize
        font.weight: Font.Bold
        color: VM.gamesAccent
    }
    KitText {
        anchors.verticalCenter: parent.verticalCenter
        text: "VELMORRA ORIGINALS"
        font.pixelSize: 11
        font.weight: Font.DemiBold
        font.letterSpacing: 1.4
        color: VM.gamesAccent
    }
}

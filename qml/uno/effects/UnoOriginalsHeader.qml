import QtQuick
import Velmorra
import Velmorra.Shell

// The accent kicker of the special moves' cards: a symbol, then the text in
// small tracked capitals.
Row {
    property string symbol: "sparkles"
    property alias text: label.text
    spacing: 6
    SymbolImage {
        anchors.verticalCenter: parent.verticalCenter
        name: parent.symbol
        size: 11
        color: VM.gamesAccent
        font.weight: Font.Bold
    }
    KitText {
        id: label
        anchors.verticalCenter: parent.verticalCenter
        color: VM.gamesAccent
        font.pixelSize: 11
        font.weight: Font.DemiBold
        font.letterSpacing: 1.4
    }
}

import QtQuick
import Velmorra
import Velmorra.Shell
import Velmorra.Uno

// The Originals corner button: opens the special moves. While a move can be
// played now it turns to the accent colour and breathes with the table's
// rhythm, its label naming the move.
PressableStyle {
    id: button
    property UnoGameModel game
    property real pulse: 0
    readonly property bool available: game.originalsAvailable

    width: 66
    height: column.implicitHeight
    Accessible.name: "Coups spéciaux VELMORRA Originals"
    Accessible.description: available ? "Un coup spécial est disponible" : ""
    onClicked: game.openSpecials()

    contentItem: Column {
        id: column
        spacing: 4
        Item {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 40
            height: 40
            scale: button.available ? 1 + 0.07 * button.pulse : 1
            KitRectangularGlow {
                anchors.fill: parent
                visible: button.available
                glowRadius: Blur.reach(4 + 8 * button.pulse)
                cornerRadius: 20 + glowRadius
                color: Qt.rgba(VM.gamesAccent.r, VM.gamesAccent.g, VM.gamesAccent.b, 0.3 + 0.6 * button.pulse)
            }
            Rectangle {
                anchors.fill: parent
                radius: 20
                color: button.available ? VM.gamesAccent : Qt.rgba(1, 1, 1, 0.11)
            }
            SymbolImage {
                anchors.centerIn: parent
                name: "sparkles"
                size: 16
                font.weight: Font.DemiBold
                color: button.available ? VM.bg : "white"
            }
        }
        KitText {
            objectName: "originalsLabel"
            width: 66
            horizontalAlignment: Text.AlignHCenter
            text: button.game.originalsLabel
            font.pixelSize: 10
            font.weight: Font.Black
            fontSizeMode: Text.HorizontalFit
            minimumPixelSize: 7
            maximumLineCount: 1
            color: button.available ? VM.gamesAccent : Qt.rgba(1, 1, 1, 0.7)
        }
    }
}

import QtQuick
import Velmorra
import Velmorra.Shell

// Shown instead of the table while the screen is not wider than high.
Column {
    objectName: "rotatePrompt"
    spacing: 14
    SymbolImage {
        anchors.horizontalCenter: parent.horizontalCenter
        name: "rectangle.portrait.rotate"
        size: 40
        font.weight: Font.Thin
        color: VM.gamesAccent
    }
    KitText {
        anchors.horizontalCenter: parent.horizontalCenter
        text: "Passe en mode paysage"
        font.pixelSize: 20
        font.weight: Font.Black
    }
}

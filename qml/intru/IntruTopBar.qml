import QtQuick
import Velmorra
import Velmorra.Shell
import Velmorra.Intru

// The bar above the impostor table: quit (through the dialog), the title
// with the round counter, and the notebook and rules buttons.
Item {
    id: bar
    property IntruGameModel game
    implicitHeight: 44

    CircleGlassButton {
        objectName: "intruQuitButton"
        anchors.left: parent.left
        anchors.verticalCenter: parent.verticalCenter
        symbol: "xmark"
        label: "Quitter la partie"
        onClicked: bar.game.confirmQuit = true
    }
    Column {
        anchors.centerIn: parent
        spacing: 2
        KitText {
            anchors.horizontalCenter: parent.horizontalCenter
            text: "IMPOSTOR"
            font.pixelSize: 16
            font.weight: Font.Black
            font.letterSpacing: 1.2
        }
        KitText {
            objectName: "intruRoundLine"
            anchors.horizontalCenter: parent.horizontalCenter
            text: bar.game.roundLine
            font.pixelSize: 12
            color: VM.textSecondary
        }
    }
    Row {
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        spacing: 8
        CircleGlassButton {
            objectName: "intruNotebookButton"
            symbol: "list.bullet.rectangle"
            label: "Carnet des indices"
            onClicked: bar.game.showNotebook = true
        }
        CircleGlassButton {
            objectName: "intruRulesButton"
            symbol: "questionmark"
            label: "Règles"
            onClicked: bar.game.showRules = true
        }
    }
}

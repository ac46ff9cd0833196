import QtQuick
import Velmorra
import Velmorra.Shell

// Where a match of a game without its screen yet ends: the players, the
// game's symbol, a note that its engine is coming, and the way back.
Item {
    id: placeholder
    property var game
    property var players: []
    property string exitLabel
    signal exit()

    Item {
        id: bar
        x: 20
        y: 8
        width: parent.width - 40
        height: 40
        KeyboardPressable {
            objectName: "placeholderClose"
            ringRadius: width / 2
            width: 40
            height: 40
            Accessible.name: "Quitter la partie"
            onClicked: placeholder.exit()
            contentItem: Item {
                VmGlass { anchors.fill: parent; radius: width / 2 }
                SymbolImage {
                    anchors.centerIn: parent
                    name: "xmark"
                    size: 15
                    font.weight: Font.DemiBold
                }
            }
        }
        KitText {
            anchors.centerIn: parent
            text: placeholder.game ? placeholder.game.title : ""
            font.pixelSize: 16
            font.weight: Font.Black
        }
        Image {
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            width: 34
            height: 34
            source: Art.url("GlobeCoral")
            sourceSize: Qt.size(68, 68)
            fillMode: Image.PreserveAspectFit
            opacity: 0.9
        }
    }

    Row {
        objectName: "placeholderPlayers"
        anchors.top: bar.bottom
        anchors.topMargin: 26
        anchors.horizontalCenter: parent.horizontalCenter
        spacing: 12
        Repeater {
            model: placeholder.players
            Column {
                required property string modelData
                spacing: 4
                Avatar {
                    anchors.horizontalCenter: parent.horizontalCenter
                    name: parent.modelData
                    size: 42
                }
                KitText {
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: "0"
                    font.pixelSize: 14
                    font.weight: Font.Bold
                }
            }
        }
    }

    Column {
        anchors.centerIn: parent
        width: parent.width - 64
        spacing: 16
        SymbolImage {
            anchors.horizontalCenter: parent.horizontalCenter
            name: placeholder.game ? placeholder.game.symbol : ""
            size: 46
            font.weight: Font.Thin
            color: VM.gamesAccent
        }
        KitText {
            anchors.horizontalCenter: parent.horizontalCenter
            text: "Partie en cours"
            font.pixelSize: 26
            font.weight: Font.Black
        }
        KitText {
            objectName: "placeholderNote"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: "Le moteur de " + (placeholder.game ? placeholder.game.title : "") + " arrive bientôt.\nCe prototype montre seulement le lancement."
            font.pixelSize: 14
            color: VM.textSecondary
        }
    }

    KeyboardPressable {
        objectName: "placeholderExit"
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 24
        x: 20
        width: parent.width - 40
        height: 54
        onClicked: placeholder.exit()
        contentItem: Rectangle {
            radius: height / 2
            color: VM.surfaceHigh
            KitText {
                anchors.centerIn: parent
                text: placeholder.exitLabel
                font.pixelSize: 16
                font.weight: Font.DemiBold
            }
        }
    }
}

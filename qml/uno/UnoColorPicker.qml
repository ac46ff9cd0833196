import QtQuick
import Velmorra
import Velmorra.Shell
import Velmorra.Uno

// The colour choice after my wild card: four round swatches; a tap hands the
// colour to the engine.
Item {
    id: picker
    property UnoGameModel game

    Rectangle { anchors.fill: parent; color: Qt.rgba(0, 0, 0, 0.55) }
    TapHandler {}
    Column {
        anchors.centerIn: parent
        spacing: 22
        KitText {
            anchors.horizontalCenter: parent.horizontalCenter
            text: "Choisis une couleur"
            font.pixelSize: 22
            font.weight: Font.Black
        }
        Row {
            spacing: 18
            Repeater {
                model: [{ name: "Corail", index: 0 }, { name: "Jade", index: 1 },
                        { name: "Violet", index: 2 }, { name: "Or", index: 3 }]
                delegate: Column {
                    required property var modelData
                    spacing: 8
                    PressableStyle {
                        objectName: "swatch." + modelData.index
                        anchors.horizontalCenter: parent.horizontalCenter
                        Accessible.name: "Couleur " + modelData.name
                        contentItem: Rectangle {
                            implicitWidth: 72
                            implicitHeight: 72
                            radius: 36
                            color: picker.game.tint(modelData.index)
                            border.width: 3
                            border.color: Qt.rgba(1, 1, 1, 0.35)
                        }
                        onClicked: picker.game.engine.chooseColor(modelData.index)
                    }
                    KitText {
                        anchors.horizontalCenter: parent.horizontalCenter
                        text: modelData.name
                        font.pixelSize: 13
                        font.weight: Font.DemiBold
                    }
                }
            }
        }
    }
}

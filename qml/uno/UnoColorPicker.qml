import QtQuick
import Velmorra
import Velmorra.Shell
import Velmorra.Uno

// The colour choice after my wild card: four round swatches on a glass card;
// a tap hands the colour to the engine. A tap beside the card does nothing.
Item {
    id: picker
    property UnoGameModel game

    Rectangle { anchors.fill: parent; color: Qt.rgba(0, 0, 0, 0.5) }
    TapHandler {}
    // Opaque: no blur sits behind the glass here, and the table must not show through the text.
    Rectangle {
        objectName: "colorPickerCard"
        color: VM.surfaceHigh
        border.width: 1
        border.color: Qt.rgba(1, 1, 1, 0.08)
        anchors.centerIn: parent
        width: column.implicitWidth + 68
        height: column.implicitHeight + 52
        radius: 30
        Column {
            id: column
            anchors.centerIn: parent
            spacing: 20
            KitText {
                anchors.horizontalCenter: parent.horizontalCenter
                text: "Choisis une couleur"
                font.pixelSize: 22
                font.weight: Font.Black
            }
            Row {
                anchors.horizontalCenter: parent.horizontalCenter
                spacing: 22
                Repeater {
                    model: [{ name: "Corail", index: 0 }, { name: "Jade", index: 1 },
                            { name: "Violet", index: 2 }, { name: "Or", index: 3 }]
                    delegate: PressableStyle {
                        id: swatch
                        required property var modelData
                        readonly property color tint: picker.game.tint(modelData.index)
                        objectName: "swatch." + modelData.index
                        Accessible.name: "Couleur " + modelData.name
                        onClicked: picker.game.engine.chooseColor(modelData.index)
                        contentItem: Column {
                            spacing: 8
                            Item {
                                width: 66
                                height: 66
                                KitRectangularGlow {
                                    anchors.fill: disc
                                    glowRadius: Blur.reach(14)
                                    cornerRadius: 33 + glowRadius
                                    color: Qt.rgba(swatch.tint.r, swatch.tint.g, swatch.tint.b, 0.5)
                                }
                                Rectangle {
                                    id: disc
                                    anchors.fill: parent
                                    radius: 33
                                    gradient: Gradient {
                                        orientation: Gradient.Vertical
                                        GradientStop { position: 0; color: swatch.tint }
                                        GradientStop { position: 1; color: picker.game.deep(swatch.modelData.index) }
                                    }
                                    rotation: -45
                                    border.width: 1
                                    border.color: Qt.rgba(1, 1, 1, 0.3)
                                }
                            }
                            KitText {
                                anchors.horizontalCenter: parent.horizontalCenter
                                text: swatch.modelData.name
                                font.pixelSize: 14
                                font.weight: Font.DemiBold
                            }
                        }
                    }
                }
            }
        }
    }
}

import QtQuick
import Velmorra
import Velmorra.Shell
import Velmorra.Hub

// Picks one quiz difficulty: a tile per difficulty of the catalogue, sharing
// the row equally. A tap hands its id to the owner through `picked`,
// also when it is already chosen; the owner writes `selection`.
Row {
    id: tiles
    property string selection
    signal picked(string id)

    spacing: 8
    Repeater {
        model: Catalog.difficulties
        KeyboardPressable {
            required property var modelData
            readonly property bool chosen: tiles.selection === modelData.id
            objectName: "difficulty_" + modelData.id
            width: (tiles.width - tiles.spacing * (Catalog.difficulties.length - 1)) / Math.max(1, Catalog.difficulties.length)
            height: 54
            Accessible.selected: chosen
            onClicked: {
                Haptics.selection()
                tiles.picked(modelData.id)
            }
            contentItem: Rectangle {
                radius: 16
                color: parent.chosen ? VM.gamesAccent : VM.surfaceHigh
                Behavior on color { ColorAnimation { duration: SpringCurve.duration(0.25, 0.85) } }
                Column {
                    id: label
                    anchors.centerIn: parent
                    spacing: 4
                    readonly property color ink: parent.parent.chosen ? VM.bg : Qt.rgba(1, 1, 1, 0.85)
                    SymbolImage {
                        anchors.horizontalCenter: parent.horizontalCenter
                        name: modelData.symbol
                        size: 15
                        color: label.ink
                    }
                    KitText {
                        anchors.horizontalCenter: parent.horizontalCenter
                        text: modelData.title
                        font.pixelSize: 13
                        font.weight: Font.DemiBold
                        color: label.ink
                    }
                }
            }
        }
    }
}

import QtQuick
import Velmorra
import Velmorra.Shell
import Velmorra.Hub

// Picks one quiz theme: a sideways-scrolling row of every theme of the
// catalogue. A tap hands its id to the owner through `picked`,
// also when it is already chosen; the owner writes `selection`.
Flickable {
    id: chips
    property string selection
    signal picked(string id)

    implicitHeight: 38
    contentWidth: row.width + 2
    contentHeight: height
    flickableDirection: Flickable.HorizontalFlick
    boundsBehavior: Flickable.StopAtBounds
    clip: true

    Row {
        id: row
        x: 1
        spacing: 8
        Repeater {
            model: Catalog.quizThemes
            KeyboardPressable {
                required property var modelData
                readonly property bool chosen: chips.selection === modelData.id
                objectName: "theme_" + modelData.id
                height: 38
                Accessible.selected: chosen
                onClicked: {
                    Haptics.selection()
                    chips.picked(modelData.id)
                }
                contentItem: Rectangle {
                    implicitWidth: label.implicitWidth + 28
                    implicitHeight: 38
                    radius: height / 2
                    color: parent.chosen ? VM.gamesAccent : VM.surfaceHigh
                    Behavior on color { ColorAnimation { duration: SpringCurve.duration(0.25, 0.85) } }
                    Row {
                        id: label
                        anchors.centerIn: parent
                        spacing: 6
                        readonly property color ink: parent.parent.chosen ? VM.bg : Qt.rgba(1, 1, 1, 0.85)
                        SymbolImage {
                            anchors.verticalCenter: parent.verticalCenter
                            name: modelData.symbol
                            size: 14
                            color: label.ink
                        }
                        KitText {
                            anchors.verticalCenter: parent.verticalCenter
                            text: modelData.title
                            font.pixelSize: 14
                            font.weight: Font.DemiBold
                            color: label.ink
                        }
                    }
                }
            }
        }
    }
}

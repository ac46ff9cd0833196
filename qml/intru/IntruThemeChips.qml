import QtQuick
import Velmorra
import Velmorra.Shell
import Velmorra.Intru

// The impostor word themes as a sideways-scrolling row of chips. A tap
// writes its theme id to `selection`, also when it is already chosen.
Flickable {
    id: chips
    property string selection
    property color fill: VM.surfaceHigh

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
            model: IntruChoice.themes
            PressableStyle {
                id: chip
                required property var modelData
                readonly property bool chosen: chips.selection === modelData.id
                objectName: "theme_" + modelData.id
                height: 38
                Accessible.selected: chosen
                onClicked: {
                    Haptics.selection()
                    chips.selection = modelData.id
                }
                contentItem: Rectangle {
                    implicitWidth: label.implicitWidth + 28
                    implicitHeight: 38
                    radius: height / 2
                    color: chip.chosen ? VM.gamesAccent : chips.fill
                    Behavior on color { ColorAnimation { duration: SpringCurve.duration(0.25, 0.85) } }
                    Row {
                        id: label
                        anchors.centerIn: parent
                        spacing: 6
                        readonly property color ink: chip.chosen ? VM.bg : Qt.rgba(1, 1, 1, 0.85)
                        SymbolImage {
                            anchors.verticalCenter: parent.verticalCenter
                            name: chip.modelData.symbol
                            size: 14
                            font.weight: Font.DemiBold
                            color: label.ink
                        }
                        KitText {
                            anchors.verticalCenter: parent.verticalCenter
                            text: chip.modelData.title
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

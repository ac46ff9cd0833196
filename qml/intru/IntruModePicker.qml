import QtQuick
import Velmorra
import Velmorra.Shell
import Velmorra.Intru

// The impostor modes as cards, two a row, and the chosen mode's detail. A
// tap writes its mode id to `selection`, also when it is already chosen.
Column {
    id: picker
    property string selection
    property color fill: VM.surface

    spacing: 10

    Grid {
        id: grid
        width: parent.width
        columns: 2
        columnSpacing: 10
        rowSpacing: 10
        Repeater {
            model: IntruChoice.modes
            PressableStyle {
                id: card
                required property var modelData
                readonly property bool chosen: picker.selection === modelData.id
                objectName: "mode_" + modelData.id
                width: (grid.width - grid.columnSpacing) / 2
                Accessible.name: modelData.title + ", " + modelData.tagline
                Accessible.selected: chosen
                onClicked: {
                    Haptics.selection()
                    picker.selection = modelData.id
                }
                contentItem: Rectangle {
                    implicitHeight: Math.max(132, body.implicitHeight + 24)
                    radius: 20
                    color: card.chosen ? Qt.rgba(VM.gamesAccent.r, VM.gamesAccent.g, VM.gamesAccent.b, 0.12) : picker.fill
                    border.width: card.chosen ? 1.5 : 1
                    border.color: card.chosen ? Qt.rgba(VM.gamesAccent.r, VM.gamesAccent.g, VM.gamesAccent.b, 0.85) : VM.hairline
                    Behavior on color { ColorAnimation { duration: SpringCurve.duration(0.25, 0.85) } }
                    Column {
                        id: body
                        x: 12; y: 12
                        width: parent.width - 24
                        spacing: 6
                        Rectangle {
                            width: 34; height: 34; radius: 11
                            color: card.chosen ? VM.gamesAccent : Qt.rgba(VM.gamesAccent.r, VM.gamesAccent.g, VM.gamesAccent.b, 0.14)
                            SymbolImage {
                                anchors.centerIn: parent
                                name: card.modelData.symbol
                                size: 17
                                font.weight: Font.DemiBold
                                color: card.chosen ? VM.bg : VM.gamesAccent
                            }
                        }
                        KitText {
                            width: parent.width
                            text: card.modelData.title
                            font.pixelSize: 15
                            font.weight: Font.Black
                            color: "white"
                        }
                        KitText {
                            width: parent.width
                            text: card.modelData.tagline
                            font.pixelSize: 12
                            color: VM.textSecondary
                            wrapMode: Text.Wrap
                            maximumLineCount: 3
                            elide: Text.ElideRight
                        }
                    }
                }
            }
        }
    }

    KitText {
        id: detailFade
        objectName: "modeDetail"
        width: parent.width
        text: IntruChoice.mode(picker.selection).detail
        font.pixelSize: 13
        color: VM.textSecondary
        wrapMode: Text.Wrap
        Behavior on text {
            SequentialAnimation {
                NumberAnimation { target: detailFade; property: "opacity"; to: 0; duration: 120 }
                PropertyAction {}
                NumberAnimation { target: detailFade; property: "opacity"; to: 1; duration: SpringCurve.duration(0.5, 0.85) }
            }
        }
    }
}

import QtQuick
import Velmorra
import Velmorra.Shell

// The friend list's pinned header: "Mes amis" and one chip per filter with
// its count. It hides the rows scrolling under it and fades them below.
Item {
    id: header
    property string filter: "all"
    property var counts: ({})
    signal picked(string filter)

    readonly property var chips: [
        { key: "all", title: "Tous" },
        { key: "online", title: "En ligne" },
        { key: "playing", title: "En jeu" },
        { key: "favorites", title: "Favoris" }
    ]

    implicitHeight: column.implicitHeight + 16

    Rectangle { anchors.fill: parent; color: VM.bg }
    Rectangle {
        width: parent.width
        height: 14
        y: parent.height
        gradient: Gradient {
            GradientStop { position: 0; color: VM.bg }
            GradientStop { position: 1; color: Qt.rgba(VM.bg.r, VM.bg.g, VM.bg.b, 0) }
        }
    }

    Column {
        id: column
        y: 8
        width: parent.width
        spacing: 10
        SectionLabel { caption: "Mes amis" }
        Flickable {
            width: parent.width
            height: 34
            contentWidth: chipRow.width
            flickableDirection: Flickable.HorizontalFlick
            boundsBehavior: Flickable.StopAtBounds
            Row {
                id: chipRow
                leftPadding: 20
                rightPadding: 20
                spacing: 8
                Repeater {
                    model: header.chips
                    KeyboardPressable {
                        id: chip
                        ringRadius: height / 2
                        required property var modelData
                        readonly property bool isOn: header.filter === modelData.key
                        objectName: "chip_" + modelData.key
                        Accessible.selected: isOn
                        onClicked: header.picked(modelData.key)
                        contentItem: Item {
                            implicitWidth: label.implicitWidth + 28
                            implicitHeight: 34
                            Rectangle {
                                anchors.fill: parent
                                radius: height / 2
                                color: chip.isOn ? VM.gamesAccent : VM.surface
                                border.width: 1
                                border.color: chip.isOn ? "transparent" : VM.hairline
                            }
                            Row {
                                id: label
                                anchors.centerIn: parent
                                spacing: 6
                                readonly property color ink: chip.isOn ? VM.bg : Qt.rgba(1, 1, 1, 0.85)
                                SymbolImage {
                                    visible: chip.modelData.key === "favorites"
                                    name: "star.fill"; size: 10; font.weight: Font.Bold; color: label.ink
                                    anchors.verticalCenter: parent.verticalCenter
                                }
                                KitText {
                                    text: chip.modelData.title
                                    font.pixelSize: 14; font.weight: Font.DemiBold; color: label.ink
                                    anchors.verticalCenter: parent.verticalCenter
                                }
                                CountingText {
                                    objectName: "chipCount_" + chip.modelData.key
                                    value: header.counts[chip.modelData.key] || 0
                                    font.pixelSize: 12; font.weight: Font.Bold; color: label.ink; opacity: 0.7
                                    anchors.verticalCenter: parent.verticalCenter
                                }
                            }
                        }
                    }
                }
            }
        }
    }
}

import QtQuick
import Velmorra
import Velmorra.Shell
import Velmorra.Intru

// The optional rules as rows that switch on and off, under a counter of
// the chosen ids. A rule switched on is appended to `selection`.
Column {
    id: picker
    property var selection: []
    property color fill: VM.surface
    property var available: IntruChoice.rules
    // A tap changed `selection` (not the owner).
    signal edited(var rules)

    spacing: 12

    Item {
        width: parent.width
        height: header.height
        IntruOriginalsHeader { id: header }
        KitText {
            objectName: "rulesCounter"
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            text: IntruChoice.rulesCounter(picker.selection)
            font.pixelSize: 13
            font.weight: Font.DemiBold
            color: VM.textSecondary
        }
    }

    Column {
        width: parent.width
        spacing: 10
        Repeater {
            model: picker.available
            PressableStyle {
                id: row
                required property var modelData
                readonly property bool active: picker.selection.indexOf(modelData.id) >= 0
                objectName: "rule_" + modelData.id
                width: picker.width
                Accessible.name: modelData.title + ", " + modelData.tagline
                Accessible.selected: active
                onClicked: {
                    Haptics.selection()
                    picker.selection = IntruChoice.toggledRule(picker.selection, modelData.id)
                    picker.edited(picker.selection)
                }
                contentItem: Rectangle {
                    implicitHeight: line.implicitHeight + 28
                    radius: 20
                    color: row.active ? Qt.rgba(VM.gamesAccent.r, VM.gamesAccent.g, VM.gamesAccent.b, 0.10) : picker.fill
                    border.width: 1
                    border.color: row.active ? Qt.rgba(VM.gamesAccent.r, VM.gamesAccent.g, VM.gamesAccent.b, 0.55) : VM.hairline
                    Behavior on color { ColorAnimation { duration: SpringCurve.duration(0.25, 0.85) } }
                    Row {
                        id: line
                        x: 14; y: 14
                        width: parent.width - 28
                        spacing: 14
                        Rectangle {
                            width: 40; height: 40; radius: 13
                            color: row.active ? VM.gamesAccent : Qt.rgba(VM.gamesAccent.r, VM.gamesAccent.g, VM.gamesAccent.b, 0.14)
                            SymbolImage {
                                anchors.centerIn: parent
                                name: row.modelData.symbol
                                size: 17
                                font.weight: Font.DemiBold
                                color: row.active ? VM.bg : VM.gamesAccent
                            }
                        }
                        Column {
                            width: line.width - 40 - 22 - 2 * line.spacing
                            spacing: 4
                            KitText {
                                width: parent.width
                                text: row.modelData.title
                                font.pixelSize: 16
                                font.weight: Font.Bold
                                color: "white"
                            }
                            KitText {
                                width: parent.width
                                text: row.modelData.tagline
                                font.pixelSize: 13
                                color: VM.textSecondary
                                wrapMode: Text.Wrap
                            }
                            KitText {
                                objectName: "ruleDetail"
                                visible: row.active
                                width: parent.width
                                topPadding: 2
                                text: row.modelData.detail
                                font.pixelSize: 12
                                color: VM.textTertiary
                                wrapMode: Text.Wrap
                                opacity: row.active ? 1 : 0
                                Behavior on opacity { NumberAnimation { duration: 200 } }
                            }
                        }
                        SymbolImage {
                            topPadding: 9
                            name: row.active ? "checkmark.circle.fill" : "circle"
                            size: 22
                            font.weight: Font.Light
                            color: row.active ? VM.gamesAccent : Qt.rgba(1, 1, 1, 0.28)
                        }
                    }
                }
            }
        }
    }
}

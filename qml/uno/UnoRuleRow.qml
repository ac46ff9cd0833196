import QtQuick
import Velmorra
import Velmorra.Shell
import Velmorra.Uno

// One rule of the picker: a tappable line that turns the rule on or off and,
// for the moves that have one, the per-player limit chips while it is on.
Rectangle {
    id: row
    required property var rule
    required property var selection
    property color fill: VM.surface
    signal edited(var rules)

    readonly property bool on: UnoRules.isOn(rule.id, selection)
    readonly property bool hasLimit: rule.id === "heist" || rule.id === "breath"
    readonly property int limit: UnoRules.limit(rule.id, selection)
    readonly property color accent: VM.gamesAccent

    objectName: "rule." + rule.id
    width: parent ? parent.width : 0
    implicitHeight: body.implicitHeight + 28
    radius: 20
    color: on ? Qt.rgba(accent.r, accent.g, accent.b, 0.1) : fill
    border.width: 1
    border.color: on ? Qt.rgba(accent.r, accent.g, accent.b, 0.55) : Qt.rgba(1, 1, 1, 0.08)
    Accessible.role: Accessible.CheckBox
    Accessible.name: rule.title
    Accessible.checked: on

    function toggle() {
        Haptics.selection()
        row.edited(UnoRules.toggled(rule.id, selection))
    }

    Column {
        id: body
        x: 14
        y: 14
        width: row.width - 28
        spacing: 12

        Item {
            id: line
            objectName: "rule." + row.rule.id + ".toggle"
            width: parent.width
            implicitHeight: Math.max(40, texts.implicitHeight)
            TapHandler { onTapped: row.toggle() }

            Rectangle {
                width: 40
                height: 40
                radius: 13
                color: row.on ? row.accent : Qt.rgba(row.accent.r, row.accent.g, row.accent.b, 0.14)
                SymbolImage {
                    anchors.centerIn: parent
                    name: row.rule.symbol
                    size: 17
                    font.weight: Font.DemiBold
                    color: row.on ? VM.bg : row.accent
                }
            }

            Column {
                id: texts
                x: 54
                width: parent.width - 54 - 14 - 26
                spacing: 4
                KitText {
                    width: parent.width
                    text: row.rule.title
                    font.pixelSize: 16
                    font.weight: Font.Bold
                    wrapMode: Text.WordWrap
                }
                KitText {
                    width: parent.width
                    text: row.rule.tagline
                    font.pixelSize: 13
                    color: Qt.rgba(1, 1, 1, 0.62)
                    wrapMode: Text.WordWrap
                }
                KitText {
                    objectName: "rule." + row.rule.id + ".detail"
                    width: parent.width
                    visible: row.on
                    opacity: row.on ? 1 : 0
                    topPadding: 2
                    text: row.rule.detail
                    font.pixelSize: 12
                    color: Qt.rgba(1, 1, 1, 0.38)
                    wrapMode: Text.WordWrap
                    Behavior on opacity { NumberAnimation { duration: 200 } }
                }
            }

            SymbolImage {
                anchors.right: parent.right
                y: 9
                name: row.on ? "checkmark.circle.fill" : "circle"
                size: 22
                font.weight: Font.Light
                color: row.on ? row.accent : Qt.rgba(1, 1, 1, 0.28)
            }
        }

        Column {
            id: limits
            width: parent.width
            spacing: 8
            visible: row.hasLimit && row.on
            KitText {
                text: "PAR JOUEUR"
                font.pixelSize: 10
                font.weight: Font.DemiBold
                font.letterSpacing: 1.3
                color: Qt.rgba(1, 1, 1, 0.38)
            }
            Row {
                width: parent.width
                spacing: 8
                Repeater {
                    model: [1, 2, 3, 0]
                    PressableStyle {
                        id: chip
                        required property int modelData
                        readonly property bool selected: row.limit === modelData
                        objectName: "rule." + row.rule.id + ".limit." + modelData
                        width: (limits.width - 24) / 4
                        height: 36
                        Accessible.name: UnoRules.limitText(modelData)
                        Accessible.selected: selected
                        onClicked: {
                            Haptics.selection()
                            row.edited(UnoRules.withLimit(modelData, row.rule.id, row.selection))
                        }
                        contentItem: Rectangle {
                            radius: height / 2
                            color: chip.selected ? row.accent : Qt.rgba(1, 1, 1, 0.08)
                            KitText {
                                anchors.centerIn: parent
                                text: chip.modelData === 0 ? "∞" : chip.modelData + "×"
                                font.pixelSize: 14
                                font.weight: Font.Black
                                color: chip.selected ? VM.bg : "white"
                            }
                        }
                    }
                }
            }
        }
    }
}

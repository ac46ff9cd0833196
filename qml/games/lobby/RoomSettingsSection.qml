import QtQuick
import Velmorra
import Velmorra.Shell
import Velmorra.Hub

// "Réglages" of the lobby: the host's chips and pickers, or the guests'
// read-only rows, as the lobby model lists them for the room's game.
Column {
    id: section
    property var lobby

    spacing: 12

    KeyedList {
        id: rows
        keyRole: "key"
        roles: ["key", "kind", "field", "title", "values", "suffix", "value"]
        rows: section.lobby ? section.lobby.settingsRows : []
    }

    Item {
        x: 20
        width: parent.width - 40
        height: 26
        KitText {
            anchors.verticalCenter: parent.verticalCenter
            text: "Réglages"
            font.pixelSize: 20
            font.weight: Font.Bold
        }
        KitText {
            objectName: "settingsByHost"
            visible: section.lobby && !section.lobby.isHost
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            text: "Choisis par l'hôte"
            font.pixelSize: 13
            color: VM.textTertiary
        }
    }

    VmCard {
        x: 20
        width: parent.width - 40
        height: card.implicitHeight + 32
        radius: 22
        fill: VM.surface
        Column {
            id: card
            x: 16
            y: 16
            width: parent.width - 32
            spacing: 18
            Repeater {
                model: rows
                Loader {
                    required property string kind
                    required property string field
                    required property string title
                    required property var values
                    required property string suffix
                    required property var value
                    objectName: "setting_" + field
                    width: card.width
                    sourceComponent: kind === "readOnly" ? readOnlyRow
                                   : kind === "chips" ? chipsRow
                                   : kind === "themeChips" ? themeRow
                                   : kind === "difficultyChips" ? difficultyRow
                                   : kind === "unoPicker" ? unoPicker
                                   : kind === "unoSummary" ? unoSummary
                                   : kind === "intruFields" ? intruFields : intruSummary
                }
            }
        }
    }

    component Group: Column {
        property string label
        spacing: 8
        KitText {
            text: parent.label
            font.pixelSize: 13
            font.weight: Font.DemiBold
            color: VM.textSecondary
        }
    }

    Component {
        id: readOnlyRow
        Item {
            implicitHeight: 22
            KitText {
                anchors.verticalCenter: parent.verticalCenter
                text: parent.parent.title
                font.pixelSize: 15
                color: VM.textSecondary
            }
            KitText {
                objectName: "settingValue"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                text: parent.parent.value
                font.pixelSize: 15
                font.weight: Font.DemiBold
            }
        }
    }
    Component {
        id: chipsRow
        Group {
            id: group
            readonly property var row: parent
            label: row.title
            ValueChips {
                objectName: "chips_" + group.row.field
                width: group.width
                values: group.row.values
                selection: group.row.value
                suffix: group.row.suffix
                onPicked: value => {
                    section.lobby.writeSetting(group.row.field, value)
                    selection = Qt.binding(() => group.row.value)
                }
            }
        }
    }
    Component {
        id: themeRow
        Group {
            id: group
            readonly property var row: parent
            label: row.title
            ThemeChips {
                width: group.width
                selection: group.row.value
                onPicked: id => section.lobby.writeSetting("theme", id)
            }
        }
    }
    Component {
        id: difficultyRow
        Group {
            id: group
            readonly property var row: parent
            label: row.title
            DifficultyChips {
                width: group.width
                selection: group.row.value
                onPicked: id => section.lobby.writeSetting("difficulty", id)
            }
        }
    }
    Component {
        id: unoPicker
        UnoRulesPicker {
            id: picker
            readonly property var row: parent
            fill: VM.surfaceHigh
            selection: row.value
            onSelectionChanged: if (JSON.stringify(selection) !== JSON.stringify(row.value)) section.lobby.writeSetting("rules", selection)
            Connections {
                target: picker.row
                function onValueChanged() {
                    if (JSON.stringify(picker.selection) !== JSON.stringify(picker.row.value))
                        picker.selection = picker.row.value
                }
            }
        }
    }
    Component {
        id: unoSummary
        UnoRulesSummary { rules: parent.value }
    }
    // The host's impostor form shows the room's choices and sends each pick;
    // the Binding elements bring the room's later values back after a pick.
    Component {
        id: intruFields
        IntruSettingsFields {
            id: fields
            readonly property var row: parent
            fill: VM.surfaceHigh
            Binding on mode { value: fields.row.value.mode }
            Binding on theme { value: fields.row.value.theme }
            Binding on rules { value: fields.row.value.rules }
            onModeChanged: if (mode !== row.value.mode) section.lobby.writeSetting("mode", mode)
            onThemeChanged: if (theme !== row.value.theme) section.lobby.writeSetting("theme", theme)
            onRulesChanged: if (JSON.stringify(rules) !== JSON.stringify(row.value.rules)) section.lobby.writeSetting("rules", rules)
        }
    }
    Component {
        id: intruSummary
        IntruRulesSummary { rules: parent.value }
    }
}

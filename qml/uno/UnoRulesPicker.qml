import QtQuick
import Velmorra
import Velmorra.Shell
import Velmorra.Uno

// Editor of a card match's rules list (the room settings): the three
// special moves, then the stacking variant. Every change is written to
// `selection` at once; the owner binds it back to its settings.
Column {
    id: picker
    property var selection: []
    property color fill: VM.surface

    spacing: 10

    Item {
        width: parent.width
        implicitHeight: Math.max(heading.implicitHeight, count.implicitHeight)
        Row {
            id: heading
            anchors.verticalCenter: parent.verticalCenter
            spacing: 8
            SymbolImage {
                anchors.verticalCenter: parent.verticalCenter
                name: "sparkles"
                size: 12
                font.weight: Font.Bold
                color: VM.gamesAccent
            }
            KitText {
                anchors.verticalCenter: parent.verticalCenter
                text: "VELMORRA ORIGINALS"
                font.pixelSize: 11
                font.weight: Font.DemiBold
                font.letterSpacing: 1.4
                color: VM.gamesAccent
            }
        }
        KitText {
            id: count
            objectName: "picker.count"
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            text: UnoRules.headerText(picker.selection)
            font.pixelSize: 13
            font.weight: Font.DemiBold
            color: Qt.rgba(1, 1, 1, 0.62)
        }
    }

    Column {
        width: parent.width
        spacing: 10
        Repeater {
            model: UnoRules.catalogue
            UnoRuleRow {
                required property var modelData
                rule: modelData
                selection: picker.selection
                fill: picker.fill
                onEdited: rules => picker.selection = rules
            }
        }
    }

    Row {
        topPadding: 8
        spacing: 8
        SymbolImage {
            anchors.bottom: parent.bottom
            name: "dial.medium"
            size: 12
            font.weight: Font.Bold
            color: Qt.rgba(1, 1, 1, 0.62)
        }
        KitText {
            anchors.bottom: parent.bottom
            text: "VARIANTE"
            font.pixelSize: 11
            font.weight: Font.DemiBold
            font.letterSpacing: 1.4
            color: Qt.rgba(1, 1, 1, 0.62)
        }
    }

    UnoRuleRow {
        rule: UnoRules.stackRule
        selection: picker.selection
        fill: picker.fill
        onEdited: rules => picker.selection = rules
    }
}

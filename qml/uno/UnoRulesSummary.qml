import QtQuick
import Velmorra
import Velmorra.Shell
import Velmorra.Uno

// Read-only summary of a card match's rules list.
Column {
    id: summary
    property var rules: []
    readonly property bool hasOriginals: UnoRules.activeCount(rules) > 0

    spacing: 8

    Row {
        spacing: 6
        SymbolImage {
            anchors.verticalCenter: parent.verticalCenter
            name: "sparkles"
            size: 11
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

    Column {
        width: parent.width
        spacing: 8
        visible: summary.hasOriginals
        Repeater {
            model: UnoRules.catalogue.filter(rule => UnoRules.isOn(rule.id, summary.rules))
            Row {
                required property var modelData
                objectName: "summary." + modelData.id
                width: parent.width
                spacing: 10
                Rectangle {
                    width: 28
                    height: 28
                    radius: 9
                    color: Qt.rgba(VM.gamesAccent.r, VM.gamesAccent.g, VM.gamesAccent.b, 0.14)
                    SymbolImage {
                        anchors.centerIn: parent
                        name: modelData.symbol
                        size: 13
                        font.weight: Font.DemiBold
                        color: VM.gamesAccent
                    }
                }
                KitText {
                    anchors.verticalCenter: parent.verticalCenter
                    text: modelData.title
                    font.pixelSize: 15
                    font.weight: Font.DemiBold
                }
                KitText {
                    objectName: "summary." + modelData.id + ".note"
                    anchors.verticalCenter: parent.verticalCenter
                    text: UnoRules.summaryNote(modelData.id, summary.rules)
                    font.pixelSize: 12
                    color: Qt.rgba(1, 1, 1, 0.38)
                    maximumLineCount: 1
                    elide: Text.ElideRight
                }
            }
        }
    }

    KitText {
        objectName: "summary.classic"
        visible: !summary.hasOriginals
        text: "Règles classiques"
        font.pixelSize: 15
        font.weight: Font.DemiBold
    }

    Row {
        objectName: "summary.stack"
        visible: summary.rules.indexOf("stack") >= 0
        spacing: 6
        SymbolImage {
            anchors.verticalCenter: parent.verticalCenter
            name: "square.stack.3d.up.fill"
            size: 13.5
            font.weight: Font.DemiBold
        }
        KitText {
            anchors.verticalCenter: parent.verticalCenter
            text: "Cumul +2 / +4"
            font.pixelSize: 14
            font.weight: Font.DemiBold
        }
    }
}

import QtQuick
import Velmorra
import Velmorra.Shell
import Velmorra.Intru

// The chosen rules, read only, in the order of their ids.
Column {
    id: summary
    property var rules: []
    readonly property var shown: IntruChoice.summary(rules)

    spacing: 8

    IntruOriginalsHeader { symbolSize: 11; spacing: 6 }
    KitText {
        visible: summary.rules.length === 0
        text: "Règles classiques"
        font.pixelSize: 15
        font.weight: Font.DemiBold
        color: "white"
    }
    Repeater {
        model: summary.shown
        Row {
            required property var modelData
            objectName: "summary_" + modelData.id
            width: summary.width
            spacing: 10
            Rectangle {
                width: 28; height: 28; radius: 9
                color: Qt.rgba(VM.gamesAccent.r, VM.gamesAccent.g, VM.gamesAccent.b, 0.14)
                SymbolImage {
                    anchors.centerIn: parent
                    name: parent.parent.modelData.symbol
                    size: 13
                    font.weight: Font.DemiBold
                    color: VM.gamesAccent
                }
            }
            Column {
                width: parent.width - 38
                spacing: 2
                KitText {
                    text: parent.parent.modelData.title
                    font.pixelSize: 15
                    font.weight: Font.DemiBold
                    color: "white"
                }
                KitText {
                    width: parent.width
                    text: parent.parent.modelData.tagline
                    font.pixelSize: 12
                    color: VM.textTertiary
                    wrapMode: Text.Wrap
                }
            }
        }
    }
}

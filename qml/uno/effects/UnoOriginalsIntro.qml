import QtQuick
import Velmorra
import Velmorra.Shell
import Velmorra.Uno

// The one-time callout introducing the match's special moves, pointing right
// at the Originals button. A tap anywhere on it closes it.
Row {
    id: intro
    property var rules: []
    signal closed()

    spacing: 0
    Accessible.role: Accessible.StaticText
    Accessible.name: "VELMORRA ORIGINALS " + hint.text

    SolidSurface {
        objectName: "introCard"
        width: 236
        height: column.implicitHeight + 28
        radius: 20
        Column {
            id: column
            x: 14
            y: 14
            width: parent.width - 28
            spacing: 9
            UnoOriginalsHeader { text: "VELMORRA ORIGINALS" }
            Repeater {
                model: UnoEffects.rulesOf(intro.rules)
                delegate: Row {
                    required property var modelData
                    spacing: 8
                    Rectangle {
                        width: 22
                        height: 22
                        radius: 7
                        color: Qt.rgba(VM.gamesAccent.r, VM.gamesAccent.g, VM.gamesAccent.b, 0.15)
                        SymbolImage {
                            anchors.centerIn: parent
                            name: modelData.symbol
                            size: 11
                            color: VM.gamesAccent
                            font.weight: Font.DemiBold
                        }
                    }
                    KitText {
                        anchors.verticalCenter: parent.verticalCenter
                        text: modelData.title
                        font.pixelSize: 13
                        font.weight: Font.DemiBold
                    }
                }
            }
            KitText {
                id: hint
                width: parent.width
                wrapMode: Text.WordWrap
                text: "Touche ✨ Originals pour jouer tes coups spéciaux."
                opacity: 0.78
                font.pixelSize: 13
                font.weight: Font.Medium
            }
        }
    }
    SymbolImage {
        topPadding: 14
        leftPadding: 4
        name: "arrowtriangle.right.fill"
        size: 14
        color: VM.gamesAccent
    }

    TapHandler { onTapped: intro.closed() }
}

import QtQuick
import Velmorra
import Velmorra.Shell
import Velmorra.Intru

// The match's chips: theme, mode, counts, then one icon per active rule.
// Centred when they fit the width, else a strip that scrolls sideways with
// 20 pt at both ends.
Item {
    id: chipsRow
    property IntruGameModel game
    implicitHeight: 24
    readonly property bool fits: row.implicitWidth <= width

    Flickable {
        anchors.fill: parent
        contentWidth: chipsRow.fits ? width : row.implicitWidth + 40
        contentHeight: height
        interactive: !chipsRow.fits
        flickableDirection: Flickable.HorizontalFlick
        boundsBehavior: Flickable.StopAtBounds
        clip: !chipsRow.fits

        Row {
            id: row
            objectName: "intruChips"
            x: chipsRow.fits ? (chipsRow.width - implicitWidth) / 2 : 20
            spacing: 6
            Repeater {
                model: chipsRow.game.chips
                Rectangle {
                    required property var modelData
                    readonly property color tint: modelData.tint
                    width: chipContent.implicitWidth + 18
                    height: 24
                    radius: 12
                    color: modelData.filled ? Qt.rgba(tint.r, tint.g, tint.b, 0.16) : Qt.rgba(1, 1, 1, 0.06)
                    border.width: 1
                    border.color: modelData.filled ? Qt.rgba(tint.r, tint.g, tint.b, 0.5) : VM.hairline
                    Row {
                        id: chipContent
                        anchors.centerIn: parent
                        spacing: 4
                        opacity: parent.modelData.filled ? 1 : 0.9
                        SymbolImage {
                            anchors.verticalCenter: parent.verticalCenter
                            name: parent.parent.modelData.symbol
                            size: 9.5
                            color: parent.parent.tint
                        }
                        KitText {
                            anchors.verticalCenter: parent.verticalCenter
                            text: parent.parent.modelData.text
                            font.pixelSize: 12
                            font.weight: parent.parent.modelData.filled ? Font.ExtraBold : Font.DemiBold
                            color: parent.parent.tint
                        }
                    }
                }
            }
            Repeater {
                model: chipsRow.game.ruleIcons
                Rectangle {
                    required property var modelData
                    width: 24
                    height: 24
                    radius: 12
                    color: Qt.rgba(VM.gamesAccent.r, VM.gamesAccent.g, VM.gamesAccent.b, 0.14)
                    Accessible.name: modelData.title
                    SymbolImage {
                        anchors.centerIn: parent
                        name: parent.modelData.symbol
                        size: 10
                        font.weight: Font.Bold
                        color: VM.gamesAccent
                    }
                }
            }
        }
    }
}

import QtQuick
import Velmorra
import Velmorra.Shell

// A row of the search page: a family's symbol tile or a game's glyph, two
// lines of text and a chevron; the whole row is the button.
KeyboardPressable {
    id: row
    property var game: null
    property string symbolName
    property string title
    property string line

    width: parent ? parent.width : 0
    contentItem: Item {
        implicitHeight: 42 + 24
        Loader {
            id: art
            x: 16
            width: 42
            height: 42
            anchors.verticalCenter: parent.verticalCenter
            sourceComponent: row.game ? glyph : tile
        }
        Component {
            id: glyph
            GameGlyph { game: row.game; size: 42 }
        }
        Component {
            id: tile
            Rectangle {
                radius: 13
                color: Qt.rgba(VM.gamesAccent.r, VM.gamesAccent.g, VM.gamesAccent.b, 0.12)
                SymbolImage {
                    anchors.centerIn: parent
                    name: row.symbolName
                    size: 18
                    font.weight: Font.Light
                    color: VM.gamesAccent
                }
            }
        }
        Column {
            x: art.x + art.width + 14
            width: parent.width - x - 14 - 12 - 16
            anchors.verticalCenter: parent.verticalCenter
            spacing: 2
            KitText {
                width: parent.width
                elide: Text.ElideRight
                text: row.title
                font.pixelSize: row.game ? 15 : 16
                font.weight: row.game ? Font.Black : Font.DemiBold
            }
            KitText {
                width: parent.width
                elide: Text.ElideRight
                text: row.line
                font.pixelSize: 13
                color: VM.textSecondary
            }
        }
        SymbolImage {
            anchors.right: parent.right
            anchors.rightMargin: 16
            anchors.verticalCenter: parent.verticalCenter
            name: "chevron.right"
            size: 12
            font.weight: Font.Bold
            color: VM.textTertiary
        }
    }
}

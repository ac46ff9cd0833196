import QtQuick
import Velmorra
import Velmorra.Shell

// The square picture of a game. The three games with engines show their
// drawn covers; every other game shows its symbol on a plate tinted with the
// games accent. `game` needs `id` and `symbol`.
Item {
    id: glyph
    property var game
    property real size: 42

    readonly property string gameId: game ? game.id : ""

    width: size
    height: size
    Accessible.ignored: true

    Loader {
        objectName: "glyphPicture"
        anchors.fill: parent
        sourceComponent: {
            switch (glyph.gameId) {
            case "unorush": return unoCover
            case "intrurush": return intruCover
            case "quizrush": return quizCover
            default: return plate
            }
        }
    }

    Component {
        id: unoCover
        UnoArtwork { objectName: "unoCover"; size: glyph.size }
    }
    Component {
        id: intruCover
        IntruArtwork { objectName: "intruCover"; size: glyph.size }
    }
    Component {
        id: quizCover
        QuizArtwork { objectName: "quizCover"; size: glyph.size }
    }
    Component {
        id: plate
        Item {
            objectName: "glyphPlate"
            Rectangle {
                anchors.fill: parent
                radius: glyph.size * 0.3
                color: Qt.rgba(VM.gamesAccent.r, VM.gamesAccent.g, VM.gamesAccent.b, 0.13)
                border.width: 1
                border.color: Qt.rgba(VM.gamesAccent.r, VM.gamesAccent.g, VM.gamesAccent.b, 0.22)
            }
            SymbolImage {
                anchors.centerIn: parent
                name: glyph.game ? glyph.game.symbol : ""
                size: glyph.size * 0.46
                font.weight: Font.Light
                color: VM.gamesAccent
            }
        }
    }
}

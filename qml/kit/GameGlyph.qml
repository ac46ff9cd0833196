import QtQuick
import Velmorra
import Velmorra.Shell

// The square picture of a game: its symbol on a plate tinted with the games
// accent. `game` needs `id` and `symbol`. The three games with engines get
// their drawn covers once that artwork exists; until then they show the
// plate too.
Item {
    id: glyph
    property var game
    property real size: 42

    width: size
    height: size
    Accessible.ignored: true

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

import QtQuick
import Velmorra
import Velmorra.Shell

// One badge: its symbol on a tile, its title under it; locked ones dimmed.
Column {
    id: badge
    property string symbol
    property string title
    property bool unlocked: false

    spacing: 6
    opacity: unlocked ? 1 : 0.75
    Accessible.role: Accessible.StaticText
    Accessible.name: title + ", " + (unlocked ? "débloqué" : "verrouillé")

    Rectangle {
        width: parent.width
        height: 56
        radius: 18
        color: badge.unlocked ? Qt.rgba(VM.gamesAccent.r, VM.gamesAccent.g, VM.gamesAccent.b, 0.12) : VM.surface
        border.width: 1
        border.color: badge.unlocked ? Qt.rgba(VM.gamesAccent.r, VM.gamesAccent.g, VM.gamesAccent.b, 0.35) : VM.hairline
        SymbolImage {
            anchors.centerIn: parent
            name: badge.symbol
            size: 20
            font.weight: Font.Light
            color: badge.unlocked ? VM.gamesAccent : VM.textTertiary
        }
    }
    KitText {
        width: parent.width
        horizontalAlignment: Text.AlignHCenter
        text: badge.title
        font.pixelSize: 11
        font.weight: Font.Medium
        maximumLineCount: 1
        fontSizeMode: Text.HorizontalFit
        minimumPixelSize: 8
        color: badge.unlocked ? Qt.rgba(1, 1, 1, 0.85) : VM.textTertiary
    }
}

import QtQuick
import Velmorra
import Velmorra.Shell
import Velmorra.Intru

// The clue just spoken: who said it and what, or that they passed.
Rectangle {
    id: card
    property IntruGameModel game
    readonly property var engine: game.engine
    readonly property var spoken: engine && engine.hasSpoken ? engine.spoken : null
    readonly property var speakerSeat: spoken ? game.seatRows[spoken.seat] : null

    objectName: "intruSpokenCard"
    anchors.centerIn: parent
    width: Math.min(parent.width, 220)
    height: 84
    radius: 20
    color: VM.surfaceHigh
    border.width: 1
    border.color: Qt.rgba(VM.gamesAccent.r, VM.gamesAccent.g, VM.gamesAccent.b, 0.4)

    Column {
        anchors.centerIn: parent
        width: parent.width - 24
        spacing: 4
        KitText {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            elide: Text.ElideRight
            text: card.speakerSeat ? card.speakerSeat.name.toUpperCase() : ""
            font.pixelSize: 11
            font.weight: Font.Bold
            font.letterSpacing: 1.2
            color: VM.textSecondary
        }
        KitText {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            elide: Text.ElideRight
            text: card.spoken ? (card.spoken.pass ? "passe" : "« " + card.spoken.text + " »") : ""
            font.pixelSize: 22
            font.weight: Font.Black
            font.italic: card.spoken !== null && card.spoken.pass
        }
    }
}

import QtQuick
import Velmorra
import Velmorra.Shell
import Velmorra.Intru

// The clue just spoken: who spoke, then the clue between guillemets (27 pt
// up to 14 characters, 20 beyond) or "Pas d'indice…" for a pass.
//   seat: {name, isMe}; text: the clue; pass: the player passed
// Its owner gives it a width; the clue wraps within it.
Column {
    id: card
    property var seat: ({})
    property string text
    property bool pass: false
    readonly property var look: IntruOnline.spoken(text, pass)

    spacing: 8
    leftPadding: 14
    rightPadding: 14

    Row {
        anchors.horizontalCenter: parent.horizontalCenter
        spacing: 6
        Avatar {
            anchors.verticalCenter: parent.verticalCenter
            name: card.seat.isMe ? "Toi" : (card.seat.name ?? "")
            size: 20
        }
        KitText {
            objectName: "spokenName"
            anchors.verticalCenter: parent.verticalCenter
            text: (card.seat.isMe ? "Toi" : (card.seat.name ?? "")).toUpperCase()
            font.pixelSize: 11
            font.weight: Font.DemiBold
            font.letterSpacing: 1.2
            color: VM.gamesAccent
        }
    }
    FitText {
        objectName: "spokenWords"
        width: card.width - 28
        text: card.look.words
        font.pixelSize: card.pass ? 20 : card.look.size
        font.weight: Font.Black
        color: card.pass ? VM.textSecondary : "white"
        horizontalAlignment: Text.AlignHCenter
        maximumLineCount: 2
        minimumScale: 0.6
        layer.enabled: !card.pass
        layer.effect: KitShadow {
            color: Qt.rgba(VM.gamesAccent.r, VM.gamesAccent.g, VM.gamesAccent.b, 0.55)
            sigma: 16
        }
    }
}

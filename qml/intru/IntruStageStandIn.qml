import QtQuick
import Velmorra
import Velmorra.Shell
import Velmorra.Intru

// A plain panel of the verdict, the last-chance guess or the round's end.
Item {
    id: stand
    property IntruGameModel game
    property string panel
    readonly property var engine: game.engine
    objectName: "intruStagePanel"

    Rectangle {
        anchors.centerIn: parent
        width: Math.min(parent.width - 40, 300)
        height: column.implicitHeight + 40
        radius: 24
        color: Qt.rgba(VM.bg.r, VM.bg.g, VM.bg.b, 0.92)
        border.width: 1
        border.color: stand.game.phaseTint
        Column {
            id: column
            anchors.centerIn: parent
            width: parent.width - 32
            spacing: 8
            KitText {
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: stand.panel === "elimination" ? "ÉLIMINÉ" : stand.panel === "guess" ? "DERNIÈRE CHANCE" : "FIN DE MANCHE"
                font.pixelSize: 12
                font.weight: Font.Bold
                font.letterSpacing: 1.4
                color: stand.game.phaseTint
            }
            KitText {
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.WordWrap
                font.pixelSize: 20
                font.weight: Font.Black
                text: {
                    const e = stand.engine
                    if (!e)
                        return ""
                    if (stand.panel === "elimination")
                        return stand.game.seatRows[e.eliminated.seat].name
                    if (stand.panel === "guess")
                        return e.guess.typed ? e.guess.text : stand.game.seatRows[e.guess.seat].name
                    return e.result.civil
                }
            }
        }
    }
}

import QtQuick
import Velmorra
import Velmorra.Shell
import Velmorra.Intru

// The panel of the moment over the whole table: the elimination, the
// last-chance guess or the end of the round.
Item {
    id: overlay
    property IntruGameModel game
    readonly property var engine: game.engine
    readonly property string panel: game.stageOverlay

    function seatAt(index) {
        const row = game.seatRows[index]
        return row ? { name: row.name, isMe: row.isMe } : ({})
    }

    Presence {
        anchors.fill: parent
        when: overlay.panel !== ""
        key: overlay.panel
        component: Item {
            objectName: "intruStagePanel"
            IntruEliminationStage {
                visible: overlay.panel === "elimination"
                anchors.centerIn: parent
                width: Math.min(parent.width - 32, 340)
                seat: visible ? overlay.seatAt(overlay.engine.eliminated.seat) : ({})
                elimination: overlay.engine.eliminated
            }
            IntruGuessStage {
                visible: overlay.panel === "guess"
                anchors.centerIn: parent
                width: Math.min(parent.width - 32, 340)
                seat: visible ? overlay.seatAt(overlay.engine.guess.seat) : ({})
                guess: overlay.engine.guess
            }
            IntruRoundOverStage {
                visible: overlay.panel === "roundOver"
                anchors.centerIn: parent
                width: Math.min(parent.width - 32, 340)
                seats: overlay.game.seatRows.map(s => ({ index: s.seat, name: s.name, isMe: s.isMe, role: s.role, gain: s.gain }))
                myTeamWon: overlay.engine.myTeamWon
                result: overlay.engine.result
            }
        }
    }
}

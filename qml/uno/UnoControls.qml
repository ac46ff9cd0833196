import QtQuick
import Velmorra
import Velmorra.Shell
import Velmorra.Uno

// The column of my actions: the bluff accusation, "Contre !" or "ONE !",
// and the draw button or, after a draw, "Jouer" and "Garder".
Column {
    id: controls
    property UnoGameModel game
    property real pulse: 0
    readonly property var engine: game.engine
    readonly property bool drawn: engine.drawnCard !== undefined && engine.drawnCard !== null
    spacing: 10

    UnoPill {
        objectName: "accuseChip"
        visible: controls.engine.canAccuse && controls.engine.bluffWindow !== undefined
        title: "Bluff ? " + controls.game.accuseName
        prominent: true
        pulse: controls.pulse
        onClicked: controls.engine.accuse()
    }
    UnoPill {
        objectName: "catchPill"
        visible: controls.engine.catchable >= 0
        title: "Contre !"
        symbol: "hand.raised.fill"
        prominent: true
        pulsing: true
        pulse: controls.pulse
        onClicked: controls.engine.catchForgetter()
    }
    UnoPill {
        objectName: "callPill"
        visible: controls.engine.catchable < 0
        title: "ONE !"
        prominent: controls.engine.canCall
        pulsing: controls.engine.canCall
        pulse: controls.pulse
        enabled: controls.engine.canCall
        opacity: enabled ? 1 : 0.45
        onClicked: controls.engine.callLast()
    }
    Row {
        visible: controls.drawn
        width: parent.width
        spacing: 8
        UnoPill {
            objectName: "playDrawnPill"
            width: (parent.width - 8) / 2
            title: "Jouer"
            prominent: true
            onClicked: controls.game.playDrawn()
        }
        UnoPill {
            objectName: "keepPill"
            width: (parent.width - 8) / 2
            title: "Garder"
            onClicked: controls.engine.keepDrawn()
        }
    }
    UnoPill {
        objectName: "drawPill"
        visible: !controls.drawn
        title: controls.game.drawTitle
        symbol: "plus.rectangle.on.rectangle"
        prominent: controls.engine.mustDraw
        enabled: controls.engine.isMyTurn && controls.engine.phase === 1
        opacity: enabled ? 1 : 0.45
        onClicked: controls.engine.drawForMe(false)
    }
}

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

    // Stays in the column through its exit: it shrinks towards its bottom
    // edge while it fades.
    Item {
        id: accuseSlot
        readonly property bool open: controls.engine.canAccuse && controls.engine.bluffWindow !== undefined
        width: parent.width
        height: chip.implicitHeight
        visible: opacity > 0
        opacity: open ? 1 : 0
        scale: open ? 1 : 0.9
        transformOrigin: Item.Bottom
        Behavior on opacity { Spring { response: 0.5; dampingFraction: 0.85 } }
        Behavior on scale { Spring { response: 0.5; dampingFraction: 0.85 } }
        UnoAccuseChip {
            id: chip
            objectName: "accuseChip"
            width: parent.width
            engine: controls.engine
            onAccused: controls.engine.accuse()
        }
        Binding {
            // The name stays on the chip while it leaves.
            target: chip
            property: "name"
            value: controls.game.accuseName
            when: accuseSlot.open
            restoreMode: Binding.RestoreNone
        }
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

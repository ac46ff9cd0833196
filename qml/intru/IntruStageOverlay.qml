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

    Presence {
        anchors.fill: parent
        when: overlay.panel !== ""
        key: overlay.panel
        component: IntruStageStandIn { game: overlay.game; panel: overlay.panel }
    }
}

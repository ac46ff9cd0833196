import QtQuick
import Velmorra
import Velmorra.Shell
import Velmorra.Intru

// The pass-the-phone party mode: the setup while no party runs, then the
// running party. The root object holds the only reference to the party.
Item {
    id: view
    property var store

    IntruPartyRoot {
        id: party
        objectName: "partyRoot"
        store: view.store
    }

    Loader {
        id: screen
        anchors.fill: parent
        sourceComponent: party.game ? play : setup
        onLoaded: {
            item.opacity = 0
            fadeIn.restart()
        }
        NumberAnimation {
            id: fadeIn
            target: screen.item
            property: "opacity"
            to: 1
            duration: 400
            easing.type: Easing.InOutQuad
        }
    }

    Component {
        id: setup
        IntruPartySetup {
            objectName: "partySetup"
            onClose: party.close()
            onStart: model => party.start(model)
        }
    }
    Component {
        id: play
        IntruPartyPlay {
            objectName: "partyPlay"
            game: party.game
            onQuit: party.close()
            onNewTable: party.newTable()
        }
    }
}

import QtQuick
import Velmorra
import Velmorra.Shell
import Velmorra.Hub

// The full-screen session: a room's lobby, a match's launch (whose way back
// closes the session), or the local party, with the orientation veil laid
// over whatever it shows.
Item {
    id: router
    property var store
    property var session

    readonly property int kind: session ? session.kind : -1

    Loader {
        anchors.fill: parent
        sourceComponent: router.kind === 0 ? lobby : router.kind === 1 ? match : router.kind === 2 ? party : null
    }

    Component {
        id: lobby
        RoomLobbyView { store: router.store; room: router.session.room }
    }
    Component {
        id: match
        GameLaunchView { store: router.store; config: router.session.match; exitLabel: "Retour à Games" }
    }
    Component {
        id: party
        IntruPartyView { objectName: "partyView"; store: router.store }
    }

    OrientationVeilView { anchors.fill: parent }
}

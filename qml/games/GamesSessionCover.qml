import QtQuick
import Velmorra
import Velmorra.Shell
import Velmorra.Hub

// The full-screen cover of the store's session, keyed by the session's id.
// Until the session screens exist it shows a dark page whose round close
// button ends the session.
Loader {
    id: cover
    property var store
    readonly property string sessionId: store && store.session ? store.session.id : ""

    // Rebuilt on the next turn of the event loop: the change may come from a
    // tap inside the cover, which must not be torn down under its own click.
    active: false
    onSessionIdChanged: Qt.callLater(rebuild)
    function rebuild() {
        active = false
        active = sessionId !== ""
    }

    sourceComponent: Rectangle {
        objectName: "sessionCover"
        property string sessionId: cover.sessionId
        color: VM.bg
        MouseArea { anchors.fill: parent }
        CircleGlassButton {
            objectName: "closeSession"
            x: 20
            y: 8
            symbol: "xmark"
            label: "Fermer"
            onClicked: Hub.endSession(cover.store)
        }
    }
}

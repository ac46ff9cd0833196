import QtQuick
import Velmorra
import Velmorra.Shell
import Velmorra.Hub

// The full-screen cover of the store's session, keyed by the session's id:
// a new identity replaces the session screen.
Loader {
    id: cover
    property var store
    readonly property string sessionId: store && store.session ? store.session.id : ""

    // Rebuilt on the next turn of the event loop: the change may come from a
    // tap inside the cover, which must not be torn down under its own click.
    // The screen keeps the session it was built for until it is replaced.
    active: false
    property var shownSession
    onSessionIdChanged: Qt.callLater(rebuild)
    function rebuild() {
        active = false
        shownSession = store ? store.session : null
        active = sessionId !== ""
    }

    sourceComponent: Item {
        objectName: "sessionCover"
        property string sessionId: cover.sessionId
        MouseArea { anchors.fill: parent }
        // Its screens' files (the games', the lobby's, the party's) are read
        // when the first session starts.
        FileLoader {
            anchors.fill: parent
            file: Qt.resolvedUrl("GameSessionView.qml")
            initial: ({ store: Qt.binding(() => cover.store), session: Qt.binding(() => cover.shownSession) })
        }
    }
}

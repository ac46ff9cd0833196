import QtQuick
import QtQuick.Window
import Velmorra
import Velmorra.Shell

// The window's content: the signed-out side or the hub, crossfading in
// 0.5 s when the account changes, under the splash until its timeline ends.
Rectangle {
    id: root
    objectName: "root"
    width: 393
    height: 852
    color: VM.bg

    // The account store: `user` (null when signed out) and `signOut()`.
    property var auth: null
    readonly property bool signedIn: !!(auth && auth.user && auth.user.pseudo)
    // The first frame shows the splash alone: the screens beneath it are
    // built, and then the intro plays, once that frame is on screen. They
    // load by their files, not their types, so that their types too load
    // only then: a setSource() gives each its first values, which a binding
    // then keeps up to date.
    property bool started: false

    AppEntry {
        id: entry
        objectName: "appEntry"
        signedIn: root.signedIn
    }

    FirstFrame {
        window: root.Window.window
        onShownChanged: {
            root.started = true
            if (splashLoader.item)
                splashLoader.item.play()
        }
    }

    Connections {
        target: Qt.application
        function onStateChanged() { entry.applicationStateChanged(Qt.application.state) }
    }

    Item {
        id: authSide
        anchors.fill: parent
        opacity: root.signedIn ? 0 : 1
        visible: opacity > 0
        Behavior on opacity { NumberAnimation { duration: 500; easing.type: Easing.InOutQuad } }
        Loader {
            id: authLoader
            objectName: "authLoader"
            anchors.fill: parent
            active: authSide.visible && root.started
            onActiveChanged: {
                if (!active)
                    source = ""
                else
                    setSource("shell/AuthView.qml", { revealed: entry.revealed })
            }
            onLoaded: item.revealed = Qt.binding(() => entry.revealed)
        }
    }

    Item {
        id: hubSide
        anchors.fill: parent
        opacity: root.signedIn ? 1 : 0
        visible: opacity > 0
        Behavior on opacity { NumberAnimation { duration: 500; easing.type: Easing.InOutQuad } }
        Loader {
            id: hubLoader
            objectName: "hubLoader"
            anchors.fill: parent
            active: hubSide.visible && root.started
            onActiveChanged: {
                if (!active)
                    source = ""
                else
                    setSource("shell/HubView.qml", { revealed: entry.hubRevealed, auth: root.auth })
            }
            onLoaded: {
                item.revealed = Qt.binding(() => entry.hubRevealed)
                item.auth = Qt.binding(() => root.auth)
            }
        }
    }

    // Each side starts afresh whenever it is shown again, also when the
    // account changes back before the crossfade is over.
    onSignedInChanged: {
        const loader = signedIn ? hubLoader : authLoader
        const side = signedIn ? hubSide : authSide
        loader.active = false
        loader.active = Qt.binding(() => side.visible && root.started)
    }

    Loader {
        id: splashLoader
        objectName: "splashLoader"
        anchors.fill: parent
        active: !entry.splashGone
        sourceComponent: SplashView {
            onFadeStart: entry.splashFadeStarted()
            onFinished: entry.splashFinished()
        }
    }
}

import QtQuick
import Velmorra
import Velmorra.Shell

// The signed-in side: the greeting and the five universes sized to fill the
// visible height, the open universe laid over it, and the account sheet.
Item {
    id: hub
    property bool revealed: false
    property var auth
    property string selected: ""
    property real hubShift: 0
    property bool accountOpen: false
    readonly property string pseudo: auth && auth.user && auth.user.pseudo ? auth.user.pseudo : ""

    // The universe button the keyboard opened the open universe from: the
    // keyboard comes back to it with the hub.
    property Item keyboardOpener: null

    function open(universe, button) {
        Haptics.impact("soft")
        keyboardOpener = button.visualFocus ? button : null
        selected = universe
    }

    // The universe screen leaves through the leading edge while the hub
    // content slides back in from the trailing edge.
    function returnHome() {
        hubShift = hub.width
        Qt.callLater(() => {
            universeScreen.closing = selected.length > 0
            slideBack.restart()
            if (universeScreen.closing)
                leaving.restart()
            selected = ""
            if (keyboardOpener)
                keyboardOpener.forceActiveFocus(Qt.TabFocusReason)
            keyboardOpener = null
        })
    }

    NumberAnimation {
        id: slideBack
        target: hub
        property: "hubShift"
        to: 0
        duration: 380
        easing.type: Easing.InOutQuad
    }

    HubSizing { id: sizing; height: scroller.height }

    // Once the open universe has come in whole, it lies over the hub, which
    // then draws nothing under it.
    readonly property bool covered: universeScreen.status === Loader.Ready && !universeScreen.closing
                                    && universeScreen.x === 0 && universeScreen.opacity === 1
                                    && universeScreen.scale === 1

    AmbientBackground { anchors.fill: parent; visible: !hub.covered }

    Flickable {
        id: scroller
        objectName: "hubScroller"
        anchors.fill: parent
        anchors.leftMargin: hub.hubShift
        anchors.rightMargin: -hub.hubShift
        contentWidth: width
        contentHeight: column.y + column.height + sizing.bottomPadding
        // Above the floor the page is exactly as tall as the window: the model
        // says when it is taller, so a rounding error in the summed heights
        // cannot make it scroll.
        boundsBehavior: sizing.scrolls ? Flickable.DragAndOvershootBounds : Flickable.StopAtBounds
        interactive: sizing.scrolls
        visible: !hub.covered

        Column {
            id: column
            y: sizing.topPadding
            width: scroller.width

            HeaderBar {
                width: parent.width
                height: sizing.headerHeight
                opacity: hub.revealed ? 1 : 0
                Behavior on opacity { NumberAnimation { duration: 600; easing.type: Easing.OutQuad } }
                trailing: AccountChip {
                    auth: hub.auth
                    onClicked: hub.accountOpen = true
                }
            }

            Item {
                width: parent.width
                height: sizing.greetingHeight
                Column {
                    id: greeting
                    x: 20
                    y: 30 + (hub.revealed ? 0 : 10)
                    width: parent.width - 40
                    spacing: 4
                    opacity: hub.revealed ? 1 : 0
                    Behavior on opacity { SequentialAnimation { PauseAnimation { duration: 50 } NumberAnimation { duration: 600; easing.type: Easing.OutQuad } } }
                    Behavior on y { SequentialAnimation { PauseAnimation { duration: 50 } NumberAnimation { duration: 600; easing.type: Easing.OutQuad } } }
                    KitText {
                        text: "CHOISIS TON UNIVERS"
                        font.pixelSize: 11
                        font.weight: Font.DemiBold
                        font.letterSpacing: 1.6
                        color: VM.textTertiary
                    }
                    Item {
                        width: parent.width
                        height: 34
                        // Plain text in two runs, so a pseudo is never read as markup.
                        Row {
                            id: hello
                            objectName: "greeting"
                            readonly property string text: "Bonjour" + (hub.pseudo.length > 0 ? " " + hub.pseudo : "") + "."
                            readonly property real fit: Math.max(0.6, Math.min(1, parent.width / Math.max(1, implicitWidth)))
                            scale: fit
                            transformOrigin: Item.Left
                            KitText {
                                objectName: "greetingName"
                                width: Math.min(implicitWidth, (hub.width - 40) / 0.6 - dot.implicitWidth)
                                text: "Bonjour" + (hub.pseudo.length > 0 ? " " + hub.pseudo : "")
                                font.pixelSize: 28
                                font.weight: Font.Black
                                elide: Text.ElideRight
                            }
                            KitText {
                                id: dot
                                text: "."
                                font.pixelSize: 28
                                font.weight: Font.Black
                                color: VM.jadeBright
                            }
                        }
                    }
                }
            }

            Column {
                x: 20
                width: parent.width - 40
                spacing: sizing.spacing

                HubButton {
                    id: telluraButton
                    objectName: "universe_tellura"
                    width: parent.width
                    height: sizing.heroHeight
                    revealed: hub.revealed
                    index: 0
                    onClicked: hub.open("tellura", telluraButton)
                    card: Component { UniverseRow { universe: "tellura" } }
                }
                HubButton {
                    id: gamesButton
                    objectName: "universe_games"
                    width: parent.width
                    height: sizing.heroHeight
                    revealed: hub.revealed
                    index: 1
                    onClicked: hub.open("games", gamesButton)
                    card: Component { UniverseRow { universe: "games" } }
                }
                Row {
                    width: parent.width
                    height: sizing.pairHeight
                    spacing: sizing.spacing
                    HubButton {
                        id: sportsButton
                        objectName: "universe_sports"
                        width: (parent.width - sizing.spacing) / 2
                        height: parent.height
                        revealed: hub.revealed
                        index: 2
                        onClicked: hub.open("sports", sportsButton)
                        card: Component { UniverseTile { universe: "sports" } }
                    }
                    HubButton {
                        id: casinoButton
                        objectName: "universe_casino"
                        width: (parent.width - sizing.spacing) / 2
                        height: parent.height
                        revealed: hub.revealed
                        index: 3
                        onClicked: hub.open("casino", casinoButton)
                        card: Component { UniverseTile { universe: "casino" } }
                    }
                }
                HubButton {
                    id: predictButton
                    objectName: "universe_predict"
                    width: parent.width
                    height: sizing.lastHeight
                    revealed: hub.revealed
                    index: 4
                    onClicked: hub.open("predict", predictButton)
                    card: Component { UniverseRow { universe: "predict" } }
                }
            }

            CascadeIn {
                width: parent.width
                height: sizing.footerHeight
                revealed: hub.revealed
                index: 5
                SolvaniFooter {
                    id: footer
                    y: 22
                    width: parent.width
                }
            }
        }
    }

    Loader {
        id: universeScreen
        objectName: "universeScreen"
        anchors.fill: parent
        z: 2
        active: hub.selected.length > 0 || closing
        property string shown: ""
        property bool closing: false
        sourceComponent: UniverseView {
            universe: universeScreen.shown
            auth: hub.auth
            onClose: hub.returnHome()
        }
        onActiveChanged: if (active) { shown = hub.selected; x = 0; opacity = 0; scale = 0.985; entering.restart() }
        // The keyboard goes into the universe with the person: what is
        // pressed next is the universe's, not the hub's hidden under it.
        onLoaded: item.forceActiveFocus()
        ParallelAnimation {
            id: entering
            NumberAnimation { target: universeScreen; property: "opacity"; to: 1; duration: 350; easing.type: Easing.InOutQuad }
            NumberAnimation { target: universeScreen; property: "scale"; to: 1; duration: 350; easing.type: Easing.InOutQuad }
        }
        NumberAnimation {
            id: leaving
            target: universeScreen
            property: "x"
            to: -hub.width
            duration: 380
            easing.type: Easing.InOutQuad
            onFinished: universeScreen.closing = false
        }
    }

    // Built when opened and gone once closed: a closed sheet holds nothing.
    Loader {
        id: accountSheet
        active: hub.accountOpen
        onActiveChanged: {
            if (!active)
                source = ""
            else
                setSource("HubAccountSheet.qml", { auth: hub.auth })
        }
        onLoaded: {
            item.auth = Qt.binding(() => hub.auth)
            item.open()
        }
        Connections {
            target: accountSheet.item
            function onClosed() { hub.accountOpen = false }
        }
    }
}

import QtQuick
import Velmorra
import Velmorra.Shell

// The screen of an open universe: the games tab shell for the games
// universe, a placeholder for the others.
Item {
    id: view
    property string universe
    property var auth
    signal close()

    readonly property var info: Universes.info(universe)

    // Escape goes back to the hub, as the back button does, from a universe
    // that is only its placeholder.
    Shortcut {
        sequences: [StandardKey.Cancel]
        enabled: view.visible && (placeholder.visible || emptyGamesShell.visible)
        onActivated: view.close()
    }

    Loader {
        id: games
        objectName: "gamesLoader"
        anchors.fill: parent
        active: view.universe === "games"
        source: active ? Qt.resolvedUrl("../games/GamesView.qml") : ""
        onLoaded: {
            if (item.hasOwnProperty("auth"))
                item.auth = view.auth
            if (item.close)
                item.close.connect(view.close)
        }
    }
    // Until the games tab shell exists the games universe opens an empty
    // shell with its way back.
    Item {
        id: emptyGamesShell
        objectName: "emptyGamesShell"
        anchors.fill: parent
        visible: view.universe === "games" && games.status !== Loader.Ready
        GamesBackground { anchors.fill: parent }
        BackToHubButton {
            x: 20
            y: 8
            onClicked: view.close()
        }
    }

    Item {
        id: placeholder
        objectName: "placeholder"
        anchors.fill: parent
        visible: view.universe !== "games"

        Rectangle { anchors.fill: parent; color: VM.bg }
        RadialGlow {
            anchors.fill: parent
            centerX: 0.5
            centerY: 0
            radius: 420
            stops: [[0, view.info.accent, 0.28], [1, view.info.accent, 0]]
        }
        BackToHubButton {
            objectName: "backToHub"
            x: 20
            y: 8
            onClicked: view.close()
        }
        Column {
            id: message
            width: parent.width
            // One flexible space above the block, two below it.
            y: 48 + (parent.height - 48 - height) / 3
            spacing: 18
            SymbolImage {
                anchors.horizontalCenter: parent.horizontalCenter
                name: view.info.symbol
                size: 46
                font.weight: Font.Thin
                color: view.info.accent
                layer.enabled: true
                layer.effect: KitShadow {
                    sigma: 18
                    color: Qt.rgba(view.info.accent.r, view.info.accent.g, view.info.accent.b, 0.55)
                }
            }
            KitText {
                objectName: "universeTitle"
                anchors.horizontalCenter: parent.horizontalCenter
                textFormat: Text.StyledText
                text: view.info.title + "<font color=\"" + view.info.accent + "\">.</font>"
                font.pixelSize: 40
                font.weight: Font.Black
            }
            KitText {
                objectName: "placeholderText"
                anchors.horizontalCenter: parent.horizontalCenter
                text: "Cet univers aura sa propre app."
                font.pixelSize: 15
                color: VM.textSecondary
            }
        }
    }
}

import QtQuick
import Velmorra
import Velmorra.Shell
import Velmorra.Hub

// The countdown before every match, then the engine screen of its game (or
// the placeholder of a game whose screen is not built yet). Leaving calls
// `exit` when the owner handles it (`hasExit`), else closes the session.
Item {
    id: launch
    property var store
    property var config
    property string exitLabel
    property bool hasExit: false
    signal exit()

    function leave() {
        if (hasExit)
            launch.exit()
        else
            Hub.endSession(store)
    }

    LaunchCountdown {
        id: countdown
        config: launch.config
    }
    Component.onCompleted: countdown.start()

    Rectangle { anchors.fill: parent; color: VM.bg }
    RadialGlow {
        anchors.fill: parent
        radius: 380
        stops: [[0, VM.gamesAccent, countdown.playing ? 0.14 : 0.34], [1, VM.gamesAccent, 0]]
    }

    Item {
        id: counting
        objectName: "countdown"
        anchors.fill: parent
        opacity: countdown.playing ? 0 : 1
        visible: opacity > 0
        Behavior on opacity { NumberAnimation { duration: 600; easing.type: Easing.InOutQuad } }

        Column {
            anchors.centerIn: parent
            anchors.verticalCenterOffset: -60
            width: parent.width
            Item {
                width: parent.width
                height: 280
                PulseRings {
                    anchors.fill: parent
                    ringSize: 140
                    fromScale: 0.8
                    toScale: 2.6
                    fromOpacity: 0.6
                    duration: 2.2
                    delay: 0.7
                    running: countdown.pulse
                }
                Image {
                    anchors.centerIn: parent
                    width: 132
                    height: 132
                    source: Art.url("GlobeCoral")
                    sourceSize: Qt.size(264, 264)
                    fillMode: Image.PreserveAspectFit
                    scale: countdown.globeShown ? 1 : 0.6
                    opacity: countdown.globeShown ? 1 : 0
                    Behavior on scale { Spring { response: 0.9; dampingFraction: 0.72 } }
                    Behavior on opacity { NumberAnimation { duration: 500 } }
                }
            }
            Column {
                width: parent.width
                spacing: 6
                KitText {
                    objectName: "launchTitle"
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: Math.min(implicitWidth, parent.width - 40)
                    text: launch.config ? launch.config.game.title : ""
                    font.pixelSize: countdown.titleSize
                    font.weight: Font.Black
                    fontSizeMode: Text.HorizontalFit
                    minimumPixelSize: countdown.titleSize * 0.7
                    horizontalAlignment: Text.AlignHCenter
                }
                KitText {
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: "La partie commence"
                    font.pixelSize: 15
                    color: VM.textSecondary
                }
                Item {
                    visible: countdown.turnsToLandscape
                    width: parent.width
                    height: 44
                    Rectangle {
                        anchors.horizontalCenter: parent.horizontalCenter
                        anchors.bottom: parent.bottom
                        width: turnRow.implicitWidth + 28
                        height: 34
                        radius: 17
                        color: Qt.rgba(VM.gamesAccent.r, VM.gamesAccent.g, VM.gamesAccent.b, 0.12)
                        Row {
                            id: turnRow
                            anchors.centerIn: parent
                            spacing: 6
                            SymbolImage {
                                anchors.verticalCenter: parent.verticalCenter
                                name: "rectangle.landscape.rotate"
                                size: 14
                                color: VM.gamesAccent
                            }
                            KitText {
                                anchors.verticalCenter: parent.verticalCenter
                                text: "Tourne ton téléphone"
                                font.pixelSize: 14
                                font.weight: Font.DemiBold
                                color: VM.gamesAccent
                            }
                        }
                    }
                }
            }
            KitText {
                objectName: "countText"
                anchors.horizontalCenter: parent.horizontalCenter
                height: 96 + 18
                topPadding: 18
                verticalAlignment: Text.AlignVCenter
                text: countdown.count > 0 ? String(countdown.count) : "GO"
                font.pixelSize: 68
                font.weight: Font.Black
                color: VM.gamesAccent
            }
        }

        Grid {
            objectName: "launchPlayers"
            anchors.bottom: parent.bottom
            anchors.bottomMargin: 48
            anchors.horizontalCenter: parent.horizontalCenter
            columns: countdown.columns
            columnSpacing: 14
            rowSpacing: 14
            Repeater {
                model: launch.config ? launch.config.players : []
                Column {
                    required property string modelData
                    width: 58
                    spacing: 6
                    Avatar {
                        anchors.horizontalCenter: parent.horizontalCenter
                        name: parent.modelData
                        size: 50
                    }
                    KitText {
                        width: parent.width
                        horizontalAlignment: Text.AlignHCenter
                        elide: Text.ElideRight
                        maximumLineCount: 1
                        text: parent.modelData
                        font.pixelSize: 12
                        color: VM.textSecondary
                    }
                }
            }
        }
    }

    Loader {
        id: engine
        objectName: "engineScreen"
        anchors.fill: parent
        active: countdown.playing
        opacity: countdown.playing ? 1 : 0
        Behavior on opacity { NumberAnimation { duration: 600; easing.type: Easing.InOutQuad } }
        // The engine screens by the name the model picks for the game.
        readonly property var screens: ({ placeholder: placeholder, quiz: quizScreen, cardTable: cardTable, impostor: impostorScreen })
        sourceComponent: screens[countdown.screen] || placeholder
    }

    Component {
        id: placeholder
        GamePlaceholder {
            objectName: "gamePlaceholder"
            game: launch.config ? launch.config.game : null
            players: countdown.placeholderPlayers
            exitLabel: launch.exitLabel
            onExit: launch.leave()
        }
    }

    Component {
        id: quizScreen
        QuizGameView {
            config: launch.config
            exitLabel: launch.exitLabel
            store: launch.store
            onQuit: launch.leave()
        }
    }

    Component {
        id: cardTable
        UnoGameView {
            config: launch.config
            exitLabel: launch.exitLabel
            store: launch.store
            onQuit: launch.leave()
        }
    }

    Component {
        id: impostorScreen
        IntruGameView {
            config: launch.config
            exitLabel: launch.exitLabel
            store: launch.store
            onQuit: launch.leave()
        }
    }
}

import QtQuick
import Velmorra
import Velmorra.Shell
import Velmorra.Hub

// Sets up an online room: the game, private or public, its size and the
// settings of that game, then "Créer le salon". The sheet keeps its choices
// to itself until then; the store closes it when the room opens.
Item {
    id: sheet
    property var store
    property string gameId

    CreateRoomForm {
        id: form
        store: sheet.store
    }
    Component.onCompleted: form.open(gameId)

    component Field: Column {
        property string title
        width: parent ? parent.width : 0
        spacing: 10
        KitText {
            text: parent.title
            font.pixelSize: 13
            font.weight: Font.DemiBold
            color: VM.textSecondary
        }
    }

    Rectangle { anchors.fill: parent; color: VM.bg }

    Flickable {
        id: scroll
        objectName: "createScroll"
        anchors.top: parent.top
        anchors.bottom: createBar.top
        width: parent.width
        contentHeight: form.game ? fields.height : 0
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        Column {
            id: fields
            x: 20
            width: scroll.width - 40
            topPadding: 30
            bottomPadding: 20
            spacing: 24

            Row {
                KitText {
                    text: "Créer un salon"
                    font.pixelSize: 28
                    font.weight: Font.Black
                }
                KitText {
                    text: "."
                    font.pixelSize: 28
                    font.weight: Font.Black
                    color: VM.gamesAccent
                }
            }

            Field {
                title: "Jeu"
                KeyboardPressable {
                    objectName: "gamePicker"
                    width: parent.width
                    height: 66
                    onClicked: picker.open()
                    contentItem: VmCard {
                        radius: 20
                        fill: VM.surface
                        GameGlyph {
                            x: 12
                            anchors.verticalCenter: parent.verticalCenter
                            game: form.game
                            size: 42
                        }
                        Column {
                            x: 68
                            width: parent.width - 68 - 40
                            anchors.verticalCenter: parent.verticalCenter
                            spacing: 2
                            KitText {
                                objectName: "pickedGame"
                                width: parent.width
                                elide: Text.ElideRight
                                text: form.game.title
                                font.pixelSize: 16
                                font.weight: Font.ExtraBold
                            }
                            KitText {
                                width: parent.width
                                elide: Text.ElideRight
                                text: form.game.summary
                                font.pixelSize: 13
                                color: VM.textSecondary
                            }
                        }
                        SymbolImage {
                            anchors.right: parent.right
                            anchors.rightMargin: 12
                            anchors.verticalCenter: parent.verticalCenter
                            name: "chevron.up.chevron.down"
                            size: 13
                            color: VM.textSecondary
                        }
                    }
                }
            }

            Field {
                title: "Visibilité"
                Row {
                    width: parent.width
                    spacing: 10
                    VisibilityOption {
                        objectName: "privateOption"
                        width: (parent.width - 10) / 2
                        symbol: "lock"
                        title: "Privé"
                        detail: "Sur invitation ou code"
                        isOn: !form.isPublic
                        onClicked: { Haptics.selection(); form.isPublic = false }
                    }
                    VisibilityOption {
                        objectName: "publicOption"
                        width: (parent.width - 10) / 2
                        symbol: "globe"
                        title: "Public"
                        detail: "Ouvert à tous les joueurs"
                        isOn: form.isPublic
                        onClicked: { Haptics.selection(); form.isPublic = true }
                    }
                }
            }

            Field {
                title: "Joueurs maximum"
                ValueChips {
                    objectName: "maxPlayersChips"
                    visible: form.showsSizeChips
                    width: parent.width
                    values: form.game.playerChoices
                    selection: form.maxPlayers
                    onPicked: value => form.maxPlayers = value
                }
                Rectangle {
                    visible: !form.showsSizeChips
                    width: parent.width
                    height: 40
                    radius: 20
                    color: VM.surfaceHigh
                    KitText {
                        objectName: "fixedSize"
                        anchors.centerIn: parent
                        text: form.fixedSizeText
                        font.pixelSize: 15
                        font.weight: Font.DemiBold
                        color: Qt.rgba(1, 1, 1, 0.85)
                    }
                }
            }

            Field {
                objectName: "themeField"
                visible: form.showsQuizFields
                title: "Thème des questions"
                ThemeChips {
                    width: parent.width
                    selection: form.theme
                    onPicked: id => form.theme = id
                }
            }

            Field {
                objectName: "difficultyField"
                visible: form.showsQuizFields
                title: "Difficulté"
                DifficultyChips {
                    width: parent.width
                    selection: form.difficulty
                    onPicked: id => form.difficulty = id
                }
            }

            Loader {
                objectName: "impostorFields"
                width: parent.width
                active: form.showsImpostorFields
                visible: active
                sourceComponent: IntruSettingsFields {
                    id: impostorFields
                    width: parent ? parent.width : 0
                    fill: VM.surface
                    Binding on mode { value: form.mode }
                    Binding on theme { value: form.theme }
                    Binding on rules { value: form.rules }
                    onModeChanged: if (mode !== form.mode) form.mode = mode
                    onThemeChanged: if (theme !== form.theme) form.theme = theme
                    onRulesChanged: if (JSON.stringify(rules) !== JSON.stringify(form.rules)) form.rules = rules
                }
            }

            Field {
                title: form.roundsTitle
                ValueChips {
                    objectName: "roundsChips"
                    width: parent.width
                    values: form.game.roundChoices
                    selection: form.rounds
                    onPicked: value => form.rounds = value
                }
            }

            Field {
                title: form.secondsTitle
                ValueChips {
                    objectName: "secondsChips"
                    width: parent.width
                    values: form.game.timeChoices
                    selection: form.seconds
                    suffix: " s"
                    onPicked: value => form.seconds = value
                }
            }

            Loader {
                objectName: "cardRules"
                width: parent.width
                active: form.showsCardRules
                visible: active
                sourceComponent: UnoRulesPicker {
                    id: rulesPicker
                    width: parent ? parent.width : 0
                    fill: VM.surface
                    selection: form.rules
                    onSelectionChanged: if (JSON.stringify(selection) !== JSON.stringify(form.rules)) form.rules = selection
                    Connections {
                        target: form
                        function onChanged() {
                            if (JSON.stringify(rulesPicker.selection) !== JSON.stringify(form.rules))
                                rulesPicker.selection = form.rules
                        }
                    }
                }
            }
        }
    }

    Item {
        id: createBar
        anchors.bottom: parent.bottom
        width: parent.width
        height: 54 + 28
        KeyboardPressable {
            objectName: "createRoomButton"
            x: 20
            y: 14
            width: parent.width - 40
            height: 54
            onClicked: form.create()
            contentItem: Rectangle {
                radius: height / 2
                color: VM.gamesAccent
                KitText {
                    anchors.centerIn: parent
                    text: "Créer le salon"
                    font.pixelSize: 16
                    font.weight: Font.Bold
                    color: VM.bg
                }
            }
        }
    }

    GamePicker {
        id: picker
        onChosen: id => form.select(id)
    }
}

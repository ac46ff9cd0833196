import QtQuick
import QtQuick.Controls
import Velmorra
import Velmorra.Shell
import Velmorra.Intru

// The form that opens the party mode: the table's names, the mode, theme,
// rounds, debate and rules, with the role mix the table will hold. It loads
// what the last start saved; only its start button saves.
Item {
    id: root
    signal close()
    signal start(var setup)

    IntruPartySetupModel {
        id: setup
        onStarted: root.start(setup)
    }

    PartyBackdrop { anchors.fill: parent }

    Item {
        id: header
        x: 20
        y: 8
        width: parent.width - 40
        height: 40
        CircleGlassButton {
            objectName: "closeParty"
            // The party's own screen stays by pointer.
            focusPolicy: Qt.NoFocus
            symbol: "xmark"
            label: "Fermer"
            onClicked: root.close()
        }
        Column {
            anchors.centerIn: parent
            spacing: 2
            KitText {
                anchors.horizontalCenter: parent.horizontalCenter
                text: "MODE SOIRÉE"
                font.pixelSize: 11
                font.weight: Font.DemiBold
                font.letterSpacing: 1.5
                color: VM.gamesAccent
            }
            KitText {
                anchors.horizontalCenter: parent.horizontalCenter
                text: "Un seul téléphone"
                font.pixelSize: 12
                color: VM.textSecondary
            }
        }
    }

    Flickable {
        id: scroller
        objectName: "setupScroll"
        anchors.top: header.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        contentHeight: form.height + 14 + 24 + startBar.height
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        onMovementStarted: setup.focused = -1

        Column {
            id: form
            x: 20
            y: 14
            width: parent.width - 40
            spacing: 26

            Column {
                width: parent.width
                spacing: 8
                Row {
                    KitText { text: "IMPOSTOR"; font.pixelSize: 36; font.weight: Font.Black }
                    KitText { text: "."; font.pixelSize: 36; font.weight: Font.Black; color: VM.gamesAccent }
                }
                KitText {
                    width: parent.width
                    text: "Chacun découvre son mot en secret, puis tout se joue à voix haute. Le téléphone tranche, révèle et compte les points."
                    font.pixelSize: 15
                    color: VM.textSecondary
                    wrapMode: Text.Wrap
                }
            }

            Column {
                width: parent.width
                spacing: 10
                Item {
                    width: parent.width
                    height: playersTitle.height
                    KitText { id: playersTitle; text: "Joueurs"; font.pixelSize: 13; font.weight: Font.DemiBold; color: VM.textSecondary }
                    KitText {
                        id: caption
                        objectName: "preview"
                        anchors.right: parent.right
                        text: setup.preview
                        font.pixelSize: 13
                        font.weight: Font.DemiBold
                        color: VM.gamesAccent
                    }
                }
                VmCard {
                    width: parent.width
                    height: rows.height
                    radius: 22
                    Column {
                        id: rows
                        width: parent.width
                        Repeater {
                            model: setup.names.length
                            Column {
                                id: row
                                required property int index
                                readonly property string resolved: setup.resolvedNames[index] || ""
                                width: rows.width
                                RowDivider { visible: row.index > 0 }
                                Item {
                                    x: 14
                                    width: parent.width - 28
                                    height: 56
                                    Avatar {
                                        id: avatar
                                        anchors.verticalCenter: parent.verticalCenter
                                        name: row.resolved
                                        size: 38
                                    }
                                    TextField {
                                        id: field
                                        objectName: "name" + row.index
                                        anchors.left: avatar.right
                                        anchors.leftMargin: 12
                                        anchors.right: removeButton.visible ? removeButton.left : parent.right
                                        anchors.rightMargin: removeButton.visible ? 12 : 0
                                        anchors.verticalCenter: parent.verticalCenter
                                        text: setup.names[row.index] || ""
                                        placeholderText: "Joueur " + (row.index + 1)
                                        placeholderTextColor: VM.textTertiary
                                        font.pixelSize: 16
                                        font.weight: Font.DemiBold
                                        color: "white"
                                        selectionColor: VM.gamesAccent
                                        background: null
                                        leftPadding: 0
                                        inputMethodHints: Qt.ImhNoPredictiveText | Qt.ImhNoAutoUppercase
                                        EnterKey.type: row.index === setup.names.length - 1 ? Qt.EnterKeyDone : Qt.EnterKeyNext
                                        onTextEdited: {
                                            setup.setName(row.index, text)
                                            if (text !== setup.names[row.index])
                                                text = setup.names[row.index]
                                        }
                                        onAccepted: setup.submitRow(row.index)
                                        onActiveFocusChanged: if (activeFocus) setup.focused = row.index
                                        readonly property bool wanted: setup.focused === row.index
                                        onWantedChanged: if (wanted) forceActiveFocus(); else if (activeFocus) focus = false
                                        Component.onCompleted: if (wanted) forceActiveFocus()
                                    }
                                    PressableStyle {
                                        id: removeButton
                                        objectName: "remove" + row.index
                                        visible: setup.canRemove
                                        anchors.right: parent.right
                                        anchors.verticalCenter: parent.verticalCenter
                                        width: 28
                                        height: 28
                                        Accessible.name: "Retirer " + row.resolved
                                        onClicked: setup.remove(row.index)
                                        contentItem: SymbolImage {
                                            name: "minus.circle.fill"
                                            size: 20
                                            color: VM.textTertiary
                                            horizontalAlignment: Text.AlignHCenter
                                            verticalAlignment: Text.AlignVCenter
                                        }
                                    }
                                }
                            }
                        }
                    }
                }
                PressableStyle {
                    objectName: "addPlayer"
                    visible: setup.canAdd
                    height: 40
                    width: addRow.width + 32
                    onClicked: setup.add()
                    contentItem: Item {
                        VmGlass { anchors.fill: parent; radius: height / 2 }
                        Row {
                            id: addRow
                            anchors.centerIn: parent
                            spacing: 6
                            SymbolImage { anchors.verticalCenter: parent.verticalCenter; name: "plus"; size: 14; font.weight: Font.DemiBold }
                            KitText {
                                anchors.verticalCenter: parent.verticalCenter
                                text: "Ajouter un joueur"
                                font.pixelSize: 14
                                font.weight: Font.DemiBold
                            }
                        }
                    }
                }
            }

            Column {
                width: parent.width
                spacing: 10
                KitText { text: "Mode de jeu"; font.pixelSize: 13; font.weight: Font.DemiBold; color: VM.textSecondary }
                IntruModePicker {
                    width: parent.width
                    fill: VM.surface
                    Binding on selection { value: setup.mode }
                    onSelectionChanged: setup.mode = selection
                }
            }
            Column {
                width: parent.width
                spacing: 10
                KitText { text: "Thème des mots"; font.pixelSize: 13; font.weight: Font.DemiBold; color: VM.textSecondary }
                IntruThemeChips {
                    width: parent.width
                    fill: VM.surfaceHigh
                    Binding on selection { value: setup.theme }
                    onSelectionChanged: setup.theme = selection
                }
            }
            Column {
                width: parent.width
                spacing: 10
                KitText { text: "Manches"; font.pixelSize: 13; font.weight: Font.DemiBold; color: VM.textSecondary }
                ValueChips {
                    objectName: "rounds"
                    takesKeys: false
                    width: parent.width
                    values: [1, 3, 5]
                    Binding on selection { value: setup.rounds }
                    onPicked: value => setup.rounds = value
                }
            }
            Column {
                width: parent.width
                spacing: 10
                KitText { text: "Débat avant le vote"; font.pixelSize: 13; font.weight: Font.DemiBold; color: VM.textSecondary }
                Row {
                    id: debateChips
                    width: parent.width
                    spacing: 8
                    Repeater {
                        model: [[0, "Libre"], [60, "1 min"], [120, "2 min"]]
                        PressableStyle {
                            required property var modelData
                            readonly property bool chosen: setup.debate === modelData[0]
                            objectName: "debate" + modelData[0]
                            width: (debateChips.width - 16) / 3
                            height: 40
                            Accessible.selected: chosen
                            onClicked: setup.pickDebate(modelData[0])
                            contentItem: Rectangle {
                                radius: height / 2
                                color: parent.chosen ? VM.gamesAccent : VM.surfaceHigh
                                Behavior on color { ColorAnimation { duration: SpringCurve.duration(0.25, 0.85) } }
                                KitText {
                                    anchors.centerIn: parent
                                    text: parent.parent.modelData[1]
                                    font.pixelSize: 15
                                    font.weight: Font.DemiBold
                                    color: parent.parent.chosen ? VM.bg : Qt.rgba(1, 1, 1, 0.85)
                                }
                            }
                        }
                    }
                }
            }
            IntruRulesPicker {
                width: parent.width
                fill: VM.surface
                available: IntruChoice.rules.filter(rule => rule.id !== "blind")
                Binding on selection { value: setup.rules }
                onEdited: rules => setup.rules = rules
            }
        }
    }

    Item {
        id: startBar
        anchors.bottom: parent.bottom
        width: parent.width
        height: 54 + 24
        Rectangle {
            anchors.fill: parent
            gradient: Gradient {
                GradientStop { position: 0; color: Qt.rgba(VM.bg.r, VM.bg.g, VM.bg.b, 0) }
                GradientStop { position: 1; color: VM.bg }
            }
        }
        PressableStyle {
            objectName: "deal"
            x: 20
            y: 12
            width: parent.width - 40
            height: 54
            onClicked: setup.start()
            contentItem: Rectangle {
                radius: height / 2
                color: VM.gamesAccent
                Row {
                    anchors.centerIn: parent
                    spacing: 8
                    SymbolImage { anchors.verticalCenter: parent.verticalCenter; name: "rectangle.stack.fill"; size: 15; font.weight: Font.Bold; color: VM.bg }
                    KitText {
                        anchors.verticalCenter: parent.verticalCenter
                        text: "Distribuer les cartes"
                        font.pixelSize: 16
                        font.weight: Font.Bold
                        color: VM.bg
                    }
                }
            }
        }
    }
}

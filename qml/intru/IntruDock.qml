import QtQuick
import QtQuick.Controls
import Velmorra
import Velmorra.Shell
import Velmorra.Intru

// The band under the table. While the player has something to type (their
// clue, or their last-chance guess): the caption, the peek chip, the field
// and the send button. Otherwise the peek card beside the idle panel.
Item {
    id: dock
    property IntruGameModel game
    readonly property var engine: game.engine
    readonly property string face: game.dockFace
    readonly property bool guessing: face === "guess"
    readonly property color tint: guessing ? Qt.rgba(154 / 255, 139 / 255, 1, 1) : VM.gamesAccent
    implicitHeight: face === "idle" ? idle.implicitHeight : writing.implicitHeight

    Row {
        id: idle
        objectName: "intruIdleDock"
        visible: dock.face === "idle"
        width: parent.width
        spacing: 12
        IntruPeekCard {
            anchors.bottom: parent.bottom
            word: dock.engine ? dock.engine.word : ""
            role: dock.engine ? dock.engine.role : ""
        }
        IntruIdlePanel {
            anchors.bottom: parent.bottom
            width: parent.width - 116 - 12
            height: Math.max(104, implicitHeight)
            game: dock.game
        }
    }

    Column {
        id: writing
        objectName: "intruWritingDock"
        visible: dock.face !== "idle"
        width: parent.width
        spacing: 8

        Row {
            width: parent.width
            spacing: 8
            KitText {
                objectName: "intruCaption"
                width: parent.width - counter.width - 8
                text: dock.game.caption
                font.pixelSize: 13
                font.weight: Font.DemiBold
                color: dock.game.captionIsError ? VM.danger : dock.tint
                wrapMode: Text.WordWrap
                maximumLineCount: 2
                transform: ShakeEffect { travel: 6; shakes: dock.game.errorShake; duration: 400 }
            }
            KitText {
                id: counter
                objectName: "intruCounter"
                text: dock.game.counterText
                font.pixelSize: 12
                font.weight: Font.DemiBold
                color: dock.game.counterDanger ? VM.danger : VM.textTertiary
                opacity: text !== "" ? 1 : 0
                Behavior on opacity { Spring { response: 0.5; dampingFraction: 0.85 } }
            }
        }

        Row {
            width: parent.width
            spacing: 10
            IntruPeekChip {
                anchors.verticalCenter: parent.verticalCenter
                word: dock.engine ? dock.engine.word : ""
                role: dock.engine ? dock.engine.role : ""
            }
            Rectangle {
                width: parent.width - 68 - 10
                height: 54
                radius: 27
                color: VM.surfaceHigh
                border.width: 1.5
                border.color: dock.guessing ? Qt.rgba(154 / 255, 139 / 255, 1, 0.7)
                                            : dock.game.captionIsError ? VM.danger
                                                                       : Qt.rgba(VM.gamesAccent.r, VM.gamesAccent.g, VM.gamesAccent.b, 0.7)
                TextField {
                    id: field
                    objectName: "intruField"
                    anchors.left: parent.left
                    anchors.leftMargin: 16
                    anchors.right: send.left
                    anchors.rightMargin: 8
                    anchors.verticalCenter: parent.verticalCenter
                    height: 54
                    placeholderText: dock.guessing ? "Le mot des civils ?" : "Ton indice"
                    placeholderTextColor: VM.textTertiary
                    color: "white"
                    selectionColor: dock.tint
                    font.pixelSize: 17
                    font.weight: Font.DemiBold
                    font.family: "Inter"
                    inputMethodHints: Qt.ImhNoPredictiveText
                    EnterKey.type: Qt.EnterKeySend
                    background: null
                    padding: 0
                    text: dock.guessing ? dock.game.guessText : dock.game.clueText
                    onTextEdited: {
                        if (dock.guessing)
                            dock.game.guessText = text
                        else
                            dock.game.clueText = text
                    }
                    onAccepted: dock.submit()
                    onActiveFocusChanged: {
                        if (activeFocus)
                            dock.game.focus = dock.face
                        else if (dock.game.focus === dock.face)
                            dock.game.focus = ""
                    }
                }
                PressableStyle {
                    id: send
                    objectName: "intruSend"
                    anchors.right: parent.right
                    anchors.rightMargin: 7
                    anchors.verticalCenter: parent.verticalCenter
                    enabled: dock.game.sendEnabled
                    Accessible.name: "Envoyer"
                    onClicked: dock.submit()
                    contentItem: Rectangle {
                        implicitWidth: 40
                        implicitHeight: 40
                        radius: 20
                        color: Qt.rgba(dock.tint.r, dock.tint.g, dock.tint.b, dock.game.canSend ? 1 : 0.35)
                        SymbolImage {
                            anchors.centerIn: parent
                            name: "arrow.up"
                            size: 16
                            font.weight: Font.ExtraBold
                            color: VM.bg
                        }
                    }
                }
            }
        }
    }

    function submit() {
        if (guessing)
            game.submitGuess()
        else
            game.sendClue()
    }

    // The model says which field holds the keyboard.
    function followFocus() {
        if (game.focus !== "" && game.focus === face) {
            if (!field.activeFocus)
                field.forceActiveFocus()
        } else if (field.activeFocus) {
            field.focus = false
        }
    }
    Connections {
        target: dock.game
        function onChanged() { dock.followFocus() }
    }
}

import QtQuick
import QtQuick.Layouts
import Velmorra
import Velmorra.Shell
import Velmorra.Intru

// The screen of one online impostor match, built from the match's `config`
// with the label of the way out; `quit` tells the owner the screen has been
// left. The model keeps the state and the rules; this file stacks the layers.
Item {
    id: view
    property var config
    property string exitLabel
    property var store: null
    signal quit()

    readonly property IntruGameModel game: gameModel
    readonly property var engine: gameModel.engine
    readonly property bool over: engine !== null && engine.phase === IntruEngine.Phase.matchOver

    IntruGameModel {
        id: gameModel
        config: view.config
        store: view.store
        onQuit: view.quit()
    }

    Component.onCompleted: gameModel.appear()
    Component.onDestruction: gameModel.disappear()

    IntruBackground {
        anchors.fill: parent
        tint: gameModel.backgroundTint
    }

    Item {
        id: play
        objectName: "intruPlay"
        anchors.fill: parent
        opacity: view.over ? 0 : 1
        visible: opacity > 0
        Behavior on opacity { NumberAnimation { duration: 400; easing.type: Easing.InOutQuad } }

        ColumnLayout {
            anchors.fill: parent
            anchors.topMargin: 8
            anchors.bottomMargin: 8
            spacing: 0

            IntruTopBar {
                Layout.fillWidth: true
                Layout.leftMargin: 20
                Layout.rightMargin: 20
                game: gameModel
            }
            IntruChipsRow {
                Layout.fillWidth: true
                Layout.topMargin: 8
                game: gameModel
            }
            IntruPhaseHeader {
                Layout.fillWidth: true
                Layout.topMargin: 12
                game: gameModel
            }
            Item {
                id: stage
                objectName: "intruStage"
                Layout.fillWidth: true
                Layout.fillHeight: true

                IntruTable {
                    anchors.fill: parent
                    anchors.topMargin: 4
                    game: gameModel
                    opacity: gameModel.writing ? 0 : 1
                    visible: opacity > 0
                    Behavior on opacity { NumberAnimation { duration: 250 } }
                }
                IntruWritingBoard {
                    anchors.fill: parent
                    game: gameModel
                    opacity: gameModel.writing ? 1 : 0
                    scale: gameModel.writing ? 1 : 0.98
                    visible: opacity > 0
                    Behavior on opacity { NumberAnimation { duration: 250 } }
                    Behavior on scale { Spring { response: 0.3; dampingFraction: 0.85 } }
                }
            }
            IntruDock {
                Layout.fillWidth: true
                Layout.leftMargin: 20
                Layout.rightMargin: 20
                Layout.topMargin: 6
                game: gameModel
            }
        }
    }

    Loader {
        objectName: "intruResult"
        anchors.fill: parent
        active: view.over
        sourceComponent: IntruResultView {
            objectName: "intruResultView"
            standings: gameModel.standingRows
            myRank: view.engine ? view.engine.myRank : 1
            myScore: (gameModel.standingRows.find(s => s.isMe) || { score: 0 }).score
            rounds: view.engine ? view.engine.rounds : 0
            earned: gameModel.earned === undefined || gameModel.earned === null ? -1 : gameModel.earned
            exitLabel: view.exitLabel
            showsRematch: gameModel.showsRematch
            onRematch: gameModel.rematch()
            onQuit: gameModel.exit()
        }
    }

    IntruDealOverlay {
        anchors.fill: parent
        z: 5
        game: gameModel
        opacity: gameModel.showsDeal ? 1 : 0
        visible: opacity > 0
        Behavior on opacity { NumberAnimation { duration: 350; easing.type: Easing.InOutQuad } }
    }

    IntruReactionPicker {
        objectName: "intruPicker"
        anchors.fill: parent
        z: 6
        name: gameModel.pickerName
        onPick: id => gameModel.pickReaction(id)
        onClose: gameModel.closePicker()
        opacity: gameModel.pickerSeat >= 0 ? 1 : 0
        visible: opacity > 0
        Behavior on opacity { NumberAnimation { duration: 250 } }
        OverlayKeys { active: gameModel.pickerSeat >= 0; onEscapePressed: gameModel.closePicker() }
    }

    BottomSheet {
        id: notebook
        objectName: "intruNotebook"
        detent: "mediumLarge"
        cornerRadius: 30
        z: 8
        IntruNotebook {
            anchors.fill: parent
            seats: gameModel.seatRows.map(s => ({ index: s.seat, name: s.name, isMe: s.isMe, alive: s.alive, role: s.role }))
            clues: gameModel.boardRows.reduce((all, row) => all.concat(row.clues), [])
            roundOver: view.engine !== null && view.engine.phase === IntruEngine.Phase.roundOver
        }
        onClosed: gameModel.showNotebook = false
    }
    BottomSheet {
        id: rules
        objectName: "intruRules"
        detent: "large"
        cornerRadius: 30
        z: 8
        IntruOnlineRulesSheet {
            anchors.fill: parent
            mode: view.engine ? view.engine.mode : ({ title: "", detail: "", symbol: "" })
            rules: view.engine ? view.engine.rules : []
            mix: view.engine && view.engine.hasMix ? view.engine.mix : undefined
            players: gameModel.seatRows.length
        }
        onClosed: gameModel.showRules = false
    }

    ConfirmDialog {
        id: quitDialog
        objectName: "intruQuitDialog"
        title: "Quitter la partie ?"
        message: "Le serveur jouera à ta place jusqu'à la fin de la partie."
        confirmText: "Quitter"
        cancelText: "Continuer"
        destructive: true
        onConfirmed: gameModel.exit()
        onCancelled: gameModel.confirmQuit = false
    }

    Connections {
        target: gameModel
        function onChanged() {
            if (gameModel.confirmQuit && !quitDialog.opened)
                quitDialog.open()
            if (gameModel.showNotebook && !notebook.opened)
                notebook.open()
            if (gameModel.showRules && !rules.opened)
                rules.open()
        }
    }
}

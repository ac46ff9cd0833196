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

    IntruBackdrop {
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
        sourceComponent: IntruResultStandIn {
            game: gameModel
            exitLabel: view.exitLabel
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

    IntruPickerStandIn {
        anchors.fill: parent
        z: 6
        game: gameModel
        opacity: gameModel.pickerSeat >= 0 ? 1 : 0
        visible: opacity > 0
        Behavior on opacity { NumberAnimation { duration: 250 } }
    }

    BottomSheet {
        id: notebook
        objectName: "intruNotebook"
        detent: "mediumLarge"
        cornerRadius: 30
        z: 8
        IntruSheetStandIn {
            anchors.fill: parent
            title: "Carnet des indices"
            lines: gameModel.boardRows.map(r => r.name + " : " + r.clues.map(c => c.pass ? "passe" : c.text).join(", "))
        }
        onClosed: gameModel.showNotebook = false
    }
    BottomSheet {
        id: rules
        objectName: "intruRules"
        detent: "large"
        cornerRadius: 30
        z: 8
        IntruSheetStandIn {
            anchors.fill: parent
            title: "Règles"
            lines: gameModel.ruleIcons.map(r => r.title)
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

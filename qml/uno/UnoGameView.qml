import QtQuick
import Velmorra
import Velmorra.Shell
import Velmorra.Uno

// The landscape card table of one match. Built from the match's `config`
// with the label of the way out; `quit` tells the owner the screen has been
// left (after the turn back to portrait). `seed` fixes the offline deal.
Item {
    id: view
    property var config
    property string exitLabel
    property var store: null
    property int seed: 0
    signal quit()

    readonly property UnoGameModel game: gameModel
    readonly property bool landscape: width > height

    UnoGameModel {
        id: gameModel
        config: view.config
        store: view.store
        seed: view.seed
        onQuit: view.quit()
    }

    Binding {
        target: gameModel
        property: "tableSize"
        value: Qt.size(view.width, view.height)
        when: view.landscape
    }

    // The breathing rhythm of the pulsing highlights: 0.8 s each way.
    property real pulse: 0
    SequentialAnimation on pulse {
        loops: Animation.Infinite
        NumberAnimation { to: 1; duration: 800; easing.type: Easing.InOutQuad }
        NumberAnimation { to: 0; duration: 800; easing.type: Easing.InOutQuad }
    }

    Component.onCompleted: gameModel.appear()
    Component.onDestruction: gameModel.disappear()

    UnoTableBackground { anchors.fill: parent }

    Item {
        id: table
        objectName: "unoTable"
        anchors.fill: parent
        visible: view.landscape

        UnoTableLayout { anchors.fill: parent; game: gameModel; pulse: view.pulse }
        UnoCardLayer { anchors.fill: parent; game: gameModel; pulse: view.pulse }
        UnoOverlays { anchors.fill: parent; game: gameModel; exitLabel: view.exitLabel }
    }

    UnoRotatePrompt {
        anchors.centerIn: parent
        visible: !view.landscape
    }

    ConfirmDialog {
        id: quitDialog
        title: "Quitter la partie ?"
        message: gameModel.quitMessage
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
        }
    }
}

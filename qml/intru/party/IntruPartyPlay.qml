import QtQuick
import Velmorra
import Velmorra.Shell
import Velmorra.Intru

// A running party: the top bar with the round and the quit button, and one
// step screen at a time. A new step identity slides a fresh screen in from
// the trailing edge while the old one leaves, disabled, towards the leading
// edge.
Item {
    id: root
    property var game
    signal quit()
    signal newTable()

    property bool confirmQuit: false
    property Item current: null
    property string shownKey

    IntruPartyPlayModel {
        id: table
        game: root.game
    }

    readonly property string stepKey: table.stepKey
    onStepKeyChanged: showStep()
    Component.onCompleted: showStep()

    PartyBackdrop {
        anchors.fill: parent
        tint: table.tint
    }

    Item {
        id: topBar
        x: 20
        y: 8
        width: parent.width - 40
        height: 44
        CircleGlassButton {
            objectName: "quitParty"
            anchors.verticalCenter: parent.verticalCenter
            symbol: "xmark"
            label: "Quitter"
            onClicked: root.confirmQuit = true
        }
        Column {
            anchors.centerIn: parent
            spacing: 2
            KitText {
                anchors.horizontalCenter: parent.horizontalCenter
                text: "IMPOSTOR"
                font.pixelSize: 16
                font.weight: Font.Black
                font.letterSpacing: 1
            }
            KitText {
                objectName: "roundLine"
                anchors.horizontalCenter: parent.horizontalCenter
                text: table.roundLine
                font.pixelSize: 12
                color: VM.textSecondary
            }
        }
        Image {
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            width: 40
            height: 40
            sourceSize: Qt.size(68, 68)
            fillMode: Image.PreserveAspectFit
            source: Art.url("GlobeCoral")
            opacity: 0.9
            scale: 34 / 40
        }
    }

    Item {
        id: stage
        anchors.top: topBar.bottom
        anchors.bottom: parent.bottom
        width: parent.width
    }

    Component { id: passScreen; PassScreen {} }
    Component { id: lookScreen; LookScreen {} }
    Component { id: cluesScreen; CluesScreen {} }
    Component { id: debateScreen; DebateScreen {} }
    Component { id: voteScreen; VoteScreen {} }
    Component { id: sparedScreen; SparedScreen {} }
    Component { id: eliminatedScreen; EliminatedScreen {} }
    Component { id: guessScreen; GuessScreen {} }
    Component { id: guessResultScreen; GuessResultScreen {} }
    Component { id: roundOverScreen; PartyRoundOver {} }
    Component { id: finalScreen; PartyFinal {} }

    // The screen of the engine's step, with inputs copied at its creation.
    function buildStep() {
        const i = table.player
        const player = i >= 0 ? table.players[i] : null
        const make = (component, inputs) => {
            const screen = component.createObject(stage, Object.assign({ objectName: "step_" + stepKey }, inputs))
            screen.width = Qt.binding(() => stage.width)
            screen.height = Qt.binding(() => stage.height)
            return screen
        }
        switch (table.kind) {
        case "pass":
        case "guessPass": {
            const screen = make(passScreen, { name: table.passName, caption: table.passCaption,
                                              progress: table.passProgress, tint: table.passTint })
            const lastChance = table.kind === "guessPass"
            screen.action.connect(() => lastChance ? game.openGuess(i) : game.show(i))
            return screen
        }
        case "look": {
            const screen = make(lookScreen, { player: player, role: game.knownRoleText(i), theme: game.pairTheme })
            screen.done.connect(() => game.looked(i))
            return screen
        }
        case "clues": return make(cluesScreen, { game: game, table: table })
        case "debate": return make(debateScreen, { game: game, table: table })
        case "vote": return make(voteScreen, { game: game, table: table })
        case "spared": {
            const screen = make(sparedScreen, {})
            screen.next.connect(() => game.nextCycle())
            return screen
        }
        case "eliminated": return make(eliminatedScreen, { game: game, index: i })
        case "guess": {
            const screen = make(guessScreen, { player: player })
            screen.submit.connect(text => game.submitGuess(i, text))
            return screen
        }
        case "guessResult": {
            const right = table.guessRight
            const screen = make(guessResultScreen, { player: player, text: table.guessText, verdict: right,
                                                     celebrates: table.celebrates })
            screen.next.connect(() => game.resolveGuess(i, right))
            return screen
        }
        case "roundOver": return make(roundOverScreen, { game: game, table: table, celebrates: table.celebrates })
        case "final": {
            const screen = make(finalScreen, { table: table, celebrates: table.celebrates })
            screen.again.connect(() => game.restart())
            screen.newTable.connect(() => root.newTable())
            screen.quit.connect(() => root.quit())
            return screen
        }
        }
        return null
    }

    function showStep() {
        if (!game || stepKey === shownKey)
            return
        shownKey = stepKey
        const old = current
        current = buildStep()
        if (old) {
            old.enabled = false
            leave.createObject(root, { target: old }).start()
            current.x = stage.width
            current.opacity = 0
            enter.createObject(root, { target: current }).start()
        }
    }

    Component {
        id: enter
        ParallelAnimation {
            id: entering
            property Item target
            Spring { target: entering.target; targetProperty: "x"; to: 0; response: 0.4; dampingFraction: 0.85 }
            NumberAnimation { target: entering.target; property: "opacity"; to: 1; duration: SpringCurve.duration(0.4, 0.85) }
            onFinished: entering.destroy()
        }
    }
    Component {
        id: leave
        ParallelAnimation {
            id: leaving
            property Item target
            NumberAnimation { target: leaving.target; property: "x"; to: -stage.width; duration: SpringCurve.duration(0.4, 0.85); easing.type: Easing.InOutQuad }
            NumberAnimation { target: leaving.target; property: "opacity"; to: 0; duration: SpringCurve.duration(0.4, 0.85) }
            onFinished: { leaving.target.destroy(); leaving.destroy() }
        }
    }

    ConfirmDialog {
        id: quitDialog
        objectName: "quitDialog"
        title: "Quitter la soirée ?"
        message: "Les scores de cette partie seront perdus."
        confirmText: "Quitter"
        destructive: true
        middleText: "Changer de joueurs"
        cancelText: "Continuer"
        onConfirmed: root.quit()
        onMiddle: root.newTable()
        onClosed: root.confirmQuit = false
    }
    onConfirmQuitChanged: if (confirmQuit) quitDialog.open()
}

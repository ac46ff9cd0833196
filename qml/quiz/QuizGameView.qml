import QtQuick
import Velmorra
import Velmorra.Shell
import Velmorra.Quiz

// The quiz match screen, built from a match configuration, the label of the
// result's leave button and a quit action (`onQuit`); `store` is the games
// store of the session. It shows the running match, then fades to the
// result. It draws no background: it lies over the launch's backdrop.
Item {
    id: view
    objectName: "quizGameView"
    property var config
    property string exitLabel
    property var store
    signal quit()

    QuizScreenModel {
        id: screen
        objectName: "screenModel"
        config: view.config
        store: view.store
        onLeave: view.quit()
    }
    readonly property var engine: screen.engine
    readonly property bool finished: engine !== null && engine.phase === QuizEngine.Phase.finished

    Component.onCompleted: screen.appear()
    Component.onDestruction: screen.disappear()

    Item {
        id: match
        objectName: "matchView"
        anchors.fill: parent
        opacity: view.finished ? 0 : 1
        visible: opacity > 0
        Behavior on opacity { NumberAnimation { duration: 400; easing.type: Easing.InOutQuad } }

        Item {
            id: topBar
            x: 20
            y: 8
            width: parent.width - 40
            height: 40
            CircleGlassButton {
                objectName: "quitButton"
                symbol: "xmark"
                label: "Quitter la partie"
                onClicked: quitDialog.open()
            }
            Column {
                anchors.centerIn: parent
                spacing: 2
                KitText {
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: screen.gameTitle
                    font.pixelSize: 15
                    font.weight: Font.Black
                }
                KitText {
                    objectName: "counter"
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: screen.counter
                    font.pixelSize: 12
                    color: VM.textSecondary
                }
            }
            Image {
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                width: 34
                height: 34
                sourceSize: Qt.size(68, 68)
                fillMode: Image.PreserveAspectFit
                source: Art.url("GlobeCoral")
                opacity: 0.9
            }
        }

        QuizProgress {
            id: progress
            objectName: "progress"
            x: 20
            y: topBar.y + topBar.height + 12
            width: parent.width - 40
            results: view.engine ? view.engine.results : []
            current: view.engine ? view.engine.index : 0
            total: view.engine ? view.engine.roundsPerMatch : 0
        }

        PlayersStrip {
            id: strip
            objectName: "playersStrip"
            y: progress.y + progress.height + 14
            width: parent.width
            seats: screen.seats
            asking: view.engine !== null && view.engine.phase === QuizEngine.Phase.asking
        }

        Item {
            id: stage
            objectName: "questionStage"
            x: 20
            y: strip.y + strip.height + 16
            width: parent.width - 40
            height: footer.y - y

            QuizFeedbackLine {
                objectName: "waitingFeedback"
                width: parent.width
                visible: screen.feedback === QuizScreenRules.Feedback.waiting
                feedback: screen.feedback
            }

            QuizQuestionBlock {
                id: slotA
                objectName: "blockA"
                width: stage.width
                visible: !!question
                onAnswered: (choice) => view.engine.answer(choice)
            }
            QuizQuestionBlock {
                id: slotB
                objectName: "blockB"
                width: stage.width
                visible: !!question
                onAnswered: (choice) => view.engine.answer(choice)
            }

            // The block on screen follows the engine; the other one is the
            // block that slid out, frozen on its last values.
            property var front: slotA
            readonly property var back: front === slotA ? slotB : slotA

            function follow(block) {
                block.question = Qt.binding(() => view.engine.question)
                block.index = Qt.binding(() => view.engine.index)
                block.phase = Qt.binding(() => view.engine.phase)
                block.selected = Qt.binding(() => view.engine.selected)
                block.remaining = Qt.binding(() => view.engine.remaining)
                block.total = Qt.binding(() => view.engine.roundTime)
                block.feedback = Qt.binding(() => screen.feedback)
                block.gainPill = Qt.binding(() => screen.gainPill)
                block.streakLabel = Qt.binding(() => screen.streakLabel)
                block.bonusLine = Qt.binding(() => screen.bonusLine)
            }
            function freeze(block) {
                for (const name of ["question", "index", "phase", "selected", "remaining", "total", "feedback",
                                    "gainPill", "streakLabel", "bonusLine"])
                    block[name] = block[name]
            }
            function slide(block, fromX, toX, fromOpacity, toOpacity) {
                block.moving = false
                block.x = fromX
                block.opacity = fromOpacity
                block.moving = true
                block.x = toX
                block.opacity = toOpacity
            }
            // A new question slides in from the trailing edge while the old
            // one leaves to the leading edge.
            function sync() {
                if (!view.engine || !view.engine.question)
                    return
                if (front.question && front.index === view.engine.index)
                    return
                const old = front
                if (old.question) {
                    freeze(old)
                    slide(old, 0, -width, 1, 0)
                }
                old.following = false
                front = back
                front.following = true
                follow(front)
                slide(front, width, 0, 0, 1)
            }
            Connections {
                target: view.engine
                function onQuestionChanged() { stage.sync() }
            }
            Component.onCompleted: sync()
        }

        KitText {
            id: footer
            objectName: "footer"
            anchors.horizontalCenter: parent.horizontalCenter
            y: parent.height - height - 10
            text: screen.online ? "Partie en ligne" : "Adversaires simulés"
            font.pixelSize: 12
            color: VM.textTertiary
        }
    }

    Loader {
        id: resultLoader
        objectName: "resultLoader"
        anchors.fill: parent
        active: view.finished || opacity > 0
        opacity: view.finished ? 1 : 0
        Behavior on opacity { NumberAnimation { duration: 400; easing.type: Easing.InOutQuad } }
        sourceComponent: QuizResultView {
            objectName: "resultView"
            title: screen.resultTitle
            victory: screen.victory
            summary: screen.resultSummary
            earned: screen.earned
            ranking: screen.ranking
            exitLabel: view.exitLabel
            showsRematch: screen.showsRematch
            onRematch: screen.rematch()
            onQuit: view.quit()
        }
    }

    ConfirmDialog {
        id: quitDialog
        objectName: "quitDialog"
        title: "Quitter la partie ?"
        message: "Ta progression dans cette partie sera perdue."
        confirmText: "Quitter"
        cancelText: "Continuer"
        destructive: true
        onConfirmed: view.quit()
    }
}

import QtQuick
import Velmorra
import Velmorra.Shell
import Velmorra.Quiz

// One question on screen: its card with the timer ring, the answer rows and
// the feedback line. The screen keeps two of them and slides from one to the
// other when the question changes; the leaving one keeps the last values it
// was given.
Column {
    id: block
    property var question: null
    property int index: -1
    property int phase: QuizEngine.Phase.asking
    property var selected
    property real remaining: 0
    property real total: 0
    property int feedback: QuizScreenRules.Feedback.noLine
    property string gainPill
    property string streakLabel
    property string bonusLine
    signal answered(int choice)
    // On for the block that follows the engine.
    property bool following: false
    // On while the screen slides the block in or out.
    property bool moving: false
    Behavior on x { enabled: block.moving; Spring { response: 0.35; dampingFraction: 0.85 } }
    Behavior on opacity { enabled: block.moving; Spring { response: 0.35; dampingFraction: 0.85 } }

    readonly property var letters: ["A", "B", "C", "D"]

    spacing: 14

    Item {
        objectName: "questionCard"
        width: block.width
        height: card.implicitHeight + 32
        Rectangle {
            objectName: "questionCardShape"
            anchors.fill: parent
            radius: 28
            gradient: Gradient {
                GradientStop { position: 0; color: VM.surfaceHigh }
                GradientStop { position: 1; color: VM.surface }
            }
        }
        Rectangle {
            anchors.fill: parent
            radius: 28
            color: "transparent"
            border.color: VM.hairline
            border.width: 1
        }
        Column {
            id: card
            x: 18
            y: 16
            width: parent.width - 36
            spacing: 12
            Item {
                width: parent.width
                height: ring.height
                Rectangle {
                    anchors.verticalCenter: parent.verticalCenter
                    width: Math.min(category.implicitWidth + 22, parent.width - ring.width - 18)
                    height: 26
                    radius: 13
                    color: Qt.rgba(VM.gamesAccent.r, VM.gamesAccent.g, VM.gamesAccent.b, 0.13)
                    KitText {
                        id: category
                        objectName: "category"
                        anchors.centerIn: parent
                        width: Math.min(implicitWidth, parent.width - 22)
                        text: block.question ? block.question.category.toUpperCase() : ""
                        font.pixelSize: 11
                        font.weight: Font.DemiBold
                        font.letterSpacing: 1.3
                        color: VM.gamesAccent
                        elide: Text.ElideRight
                        maximumLineCount: 1
                    }
                }
                QuizTimerRing {
                    id: ring
                    objectName: "timerRing"
                    anchors.right: parent.right
                    remaining: block.remaining
                    total: block.total
                    running: block.phase === QuizEngine.Phase.asking
                }
            }
            KitText {
                objectName: "questionText"
                width: parent.width
                height: Math.max(78, implicitHeight)
                text: block.question ? block.question.text : ""
                font.pixelSize: 24
                font.weight: Font.Bold
                wrapMode: Text.Wrap
                verticalAlignment: Text.AlignTop
            }
        }
    }

    Column {
        width: block.width
        spacing: 10
        Repeater {
            model: block.question ? Math.min(block.question.choices.length, block.letters.length) : 0
            AnswerButton {
                required property int index
                objectName: "answer" + index
                width: block.width
                letter: block.letters[index]
                text: block.question.choices[index]
                answerState: QuizRules.answerState(block.phase, block.selected, block.question.answer, index)
                onClicked: block.answered(index)
            }
        }
    }

    QuizFeedbackLine {
        objectName: "feedbackLine"
        width: block.width
        feedback: block.feedback
        gainPill: block.gainPill
        streakLabel: block.streakLabel
        bonusLine: block.bonusLine
    }
}

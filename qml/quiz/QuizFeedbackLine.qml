import QtQuick
import Velmorra
import Velmorra.Shell
import Velmorra.Quiz

// The line under the answers: waiting for the first question, the outcome
// of the revealed question (with the points won, the streak and the speed
// bonus), or the locked answer.
Item {
    id: line
    property int feedback: QuizScreenRules.Feedback.noLine
    property string gainPill
    property string streakLabel
    property string bonusLine

    function isOutcome(kind) {
        return kind === QuizScreenRules.Feedback.tooSlow || kind === QuizScreenRules.Feedback.rightAnswer
            || kind === QuizScreenRules.Feedback.missed
    }
    readonly property bool outcome: isOutcome(feedback)

    // The outcome keeps its look while it fades out.
    property int shownOutcome: QuizScreenRules.Feedback.rightAnswer
    onFeedbackChanged: if (isOutcome(feedback)) shownOutcome = feedback
    Component.onCompleted: if (isOutcome(feedback)) shownOutcome = feedback

    implicitHeight: Math.max(52, outcomeColumn.implicitHeight)

    KitText {
        objectName: "waitingLine"
        anchors.centerIn: parent
        visible: line.feedback === QuizScreenRules.Feedback.waiting
        text: "La première question arrive…"
        font.pixelSize: 14
        color: VM.textSecondary
    }

    Row {
        objectName: "lockLine"
        anchors.centerIn: parent
        visible: line.feedback === QuizScreenRules.Feedback.locked
        spacing: 6
        SymbolImage { name: "lock.fill"; size: 13.5; color: VM.textSecondary; anchors.verticalCenter: parent.verticalCenter }
        KitText {
            text: "Réponse verrouillée · en attente des autres"
            font.pixelSize: 14
            font.weight: Font.Medium
            color: VM.textSecondary
        }
    }

    Column {
        id: outcomeColumn
        objectName: "outcome"
        anchors.centerIn: parent
        spacing: 6
        opacity: line.outcome ? 1 : 0
        scale: line.outcome ? 1 : 0.95
        visible: opacity > 0
        Behavior on opacity { Spring { response: 0.35; dampingFraction: 0.85 } }
        Behavior on scale { Spring { response: 0.35; dampingFraction: 0.85 } }

        Row {
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: 10
            Row {
                spacing: 6
                anchors.verticalCenter: parent.verticalCenter
                readonly property color tone: line.shownOutcome === QuizScreenRules.Feedback.rightAnswer ? VM.jadeBright : VM.no
                SymbolImage {
                    anchors.verticalCenter: parent.verticalCenter
                    name: line.shownOutcome === QuizScreenRules.Feedback.rightAnswer ? "checkmark.circle.fill"
                        : line.shownOutcome === QuizScreenRules.Feedback.tooSlow ? "hourglass" : "xmark.circle.fill"
                    size: 16
                    color: parent.tone
                }
                KitText {
                    objectName: "outcomeText"
                    text: line.shownOutcome === QuizScreenRules.Feedback.rightAnswer ? "Bonne réponse"
                        : line.shownOutcome === QuizScreenRules.Feedback.tooSlow ? "Trop lent" : "Raté"
                    font.pixelSize: 16
                    font.weight: Font.Bold
                    color: parent.tone
                }
            }
            Rectangle {
                objectName: "gainPill"
                visible: line.shownOutcome === QuizScreenRules.Feedback.rightAnswer
                anchors.verticalCenter: parent.verticalCenter
                width: pill.implicitWidth + 20
                height: 26
                radius: 13
                color: VM.jadeBright
                KitText {
                    id: pill
                    anchors.centerIn: parent
                    text: line.gainPill
                    font.pixelSize: 14
                    font.weight: Font.Black
                    color: VM.bg
                }
            }
            Row {
                objectName: "streak"
                visible: line.shownOutcome === QuizScreenRules.Feedback.rightAnswer && line.streakLabel !== ""
                anchors.verticalCenter: parent.verticalCenter
                spacing: 4
                SymbolImage { name: "flame.fill"; size: 13; color: VM.gold; anchors.verticalCenter: parent.verticalCenter }
                KitText {
                    objectName: "streakText"
                    text: line.streakLabel
                    font.pixelSize: 13
                    font.weight: Font.Black
                    color: VM.gold
                }
            }
        }
        KitText {
            objectName: "bonusLine"
            anchors.horizontalCenter: parent.horizontalCenter
            visible: line.shownOutcome === QuizScreenRules.Feedback.rightAnswer && line.bonusLine !== ""
            text: line.bonusLine
            font.pixelSize: 12
            color: VM.textSecondary
        }
    }
}

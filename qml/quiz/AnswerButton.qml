import QtQuick
import Velmorra
import Velmorra.Shell
import Velmorra.Quiz

// One answer row of the question: letter badge, answer text (wrapping, never
// cut) and the trailing symbol of its state. Only an idle row can be tapped.
PressableStyle {
    id: button
    property string letter
    property int answerState: QuizScreenRules.AnswerState.idle

    readonly property bool marked: answerState === QuizScreenRules.AnswerState.selected
                                   || answerState === QuizScreenRules.AnswerState.correct
                                   || answerState === QuizScreenRules.AnswerState.wrong
    readonly property color tone: answerState === QuizScreenRules.AnswerState.correct ? VM.jadeBright
                                : answerState === QuizScreenRules.AnswerState.wrong ? VM.no : VM.gamesAccent
    readonly property string trailing: answerState === QuizScreenRules.AnswerState.selected ? "lock.fill"
                                     : answerState === QuizScreenRules.AnswerState.correct ? "checkmark"
                                     : answerState === QuizScreenRules.AnswerState.wrong ? "xmark" : ""
    readonly property int springMs: SpringCurve.duration(0.25, 0.85)

    enabled: answerState === QuizScreenRules.AnswerState.idle
    Accessible.name: letter + ", " + text
    implicitHeight: Math.max(60, answer.implicitHeight + 24)

    contentItem: Item {
        id: row
        objectName: "answerRow"
        opacity: button.answerState === QuizScreenRules.AnswerState.dimmed ? 0.45 : 1
        scale: button.answerState === QuizScreenRules.AnswerState.selected || button.answerState === QuizScreenRules.AnswerState.correct
               ? 1.012 : 1
        Behavior on opacity { Spring { response: 0.25; dampingFraction: 0.85 } }
        Behavior on scale { Spring { response: 0.25; dampingFraction: 0.85 } }

        Rectangle {
            objectName: "answerFill"
            anchors.fill: parent
            radius: 20
            color: button.marked ? Qt.rgba(button.tone.r, button.tone.g, button.tone.b, 0.16) : VM.surface
            border.color: button.marked ? button.tone : VM.hairline
            border.width: button.marked ? 1.5 : 1
            Behavior on color { ColorAnimation { duration: button.springMs; easing.type: Easing.OutCubic } }
        }
        Rectangle {
            id: badge
            x: 14
            anchors.verticalCenter: parent.verticalCenter
            width: 32
            height: 32
            radius: 16
            color: button.marked ? button.tone : VM.surfaceHigh
            Behavior on color { ColorAnimation { duration: button.springMs; easing.type: Easing.OutCubic } }
            KitText {
                anchors.centerIn: parent
                text: button.letter
                font.pixelSize: 14
                font.weight: Font.Black
                color: button.marked ? VM.bg : Qt.rgba(1, 1, 1, 0.8)
            }
        }
        KitText {
            id: answer
            objectName: "answerText"
            anchors.left: badge.right
            anchors.leftMargin: 14
            anchors.right: symbol.visible ? symbol.left : parent.right
            anchors.rightMargin: 14
            anchors.verticalCenter: parent.verticalCenter
            text: button.text
            font.pixelSize: 17
            font.weight: Font.DemiBold
            wrapMode: Text.Wrap
        }
        SymbolImage {
            id: symbol
            anchors.right: parent.right
            anchors.rightMargin: 14
            anchors.verticalCenter: parent.verticalCenter
            visible: button.trailing !== ""
            name: button.trailing
            size: button.answerState === QuizScreenRules.AnswerState.selected ? 12 : 14
            font.weight: Font.Bold
            color: button.tone
        }
    }
}

import QtQuick
import Velmorra
import Velmorra.Shell
import Velmorra.Intru

// The last chance of an eliminated player: waiting for the guess, then the
// guess between guillemets and the verdict (confetti when it is right).
//   seat: {name, isMe}
//   guess: {typed, text, judged, right} (text and right count once typed/judged)
Item {
    id: stage
    property var seat: ({})
    property var guess: ({ typed: false, text: "", judged: false, right: false })
    readonly property color violet: Qt.rgba(154 / 255, 139 / 255, 1, 1)
    readonly property bool decided: guess.typed === true && guess.judged === true
    readonly property var texts: IntruOnline.guess(seat.isMe === true, seat.name ?? "", guess.text ?? "",
                                                  guess.right === true)

    implicitHeight: column.implicitHeight + 48

    IntruStageFrame {
        objectName: "stageFrame"
        anchors.fill: parent
        tint: stage.violet
        celebrates: stage.guess.judged === true && stage.guess.right === true
        confettiColors: [stage.violet, "white", VM.gamesAccent]

        Column {
            id: column
            anchors.centerIn: parent
            width: parent.width - 48
            spacing: 14

            SymbolImage {
                anchors.horizontalCenter: parent.horizontalCenter
                name: "bolt.heart.fill"
                size: 30
                font.weight: Font.DemiBold
                color: stage.violet
                // It pulses until the guess is typed.
                property real pulse: 1
                opacity: stage.guess.typed === true ? 1 : pulse
                SequentialAnimation on pulse {
                    running: stage.guess.typed !== true
                    loops: Animation.Infinite
                    NumberAnimation { to: 0.4; duration: 600; easing.type: Easing.InOutQuad }
                    NumberAnimation { to: 1; duration: 600; easing.type: Easing.InOutQuad }
                }
            }
            Item {
                anchors.horizontalCenter: parent.horizontalCenter
                width: 70
                height: 70
                Avatar {
                    anchors.centerIn: parent
                    name: stage.seat.isMe ? "Toi" : (stage.seat.name ?? "")
                    size: 62
                }
                Rectangle {
                    anchors.fill: parent
                    radius: 35
                    color: "transparent"
                    border.width: 2.5
                    border.color: stage.violet
                }
            }
            KitText {
                width: parent.width
                text: stage.texts.title
                font.pixelSize: 19
                font.weight: Font.Black
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
            }
            KitText {
                objectName: "guessWaiting"
                visible: !stage.decided
                width: parent.width
                text: stage.texts.waiting
                font.pixelSize: 14
                color: VM.textSecondary
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
            }
            Column {
                visible: stage.decided
                width: parent.width
                spacing: 8
                opacity: stage.decided ? 1 : 0
                scale: stage.decided ? 1 : 0.5
                Behavior on opacity { Spring { response: 0.45; dampingFraction: 0.65 } }
                Behavior on scale { Spring { response: 0.45; dampingFraction: 0.65 } }
                KitText {
                    objectName: "guessShown"
                    width: parent.width
                    text: stage.texts.shown
                    font.pixelSize: 26
                    font.weight: Font.Black
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                }
                KitText {
                    objectName: "guessVerdict"
                    width: parent.width
                    text: stage.texts.verdict
                    font.pixelSize: 15
                    font.weight: Font.ExtraBold
                    color: stage.guess.right === true ? stage.violet : VM.textSecondary
                    horizontalAlignment: Text.AlignHCenter
                }
            }
        }
    }
}

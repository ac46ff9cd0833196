import QtQuick
import Velmorra
import Velmorra.Shell
import Velmorra.Intru

// Who was voted out and what they were: the cross lands on the avatar at
// 0.25 s, the role card turns at 1.1 s, the caption (with confetti for the
// impostor or the Fantôme) comes at 1.8 s, on the Clock.
//   seat: {name, isMe}
//   elimination: {role (raw value), votes}
Item {
    id: stage
    property var seat: ({})
    property var elimination: ({ role: "civil", votes: 0 })
    readonly property string role: elimination.role ?? "civil"
    readonly property var look: IntruDraw.role(role)
    readonly property var texts: IntruOnline.elimination(seat.isMe === true, seat.name ?? "", elimination.votes ?? 0)
    readonly property bool stamped: timeline.flags.indexOf("stamped") >= 0
    readonly property bool told: timeline.flags.indexOf("told") >= 0

    implicitHeight: column.implicitHeight + 48

    IntruTimeline {
        id: timeline
        kind: "elimination"
    }
    Component.onCompleted: timeline.start()

    IntruStageFrame {
        objectName: "stageFrame"
        anchors.fill: parent
        tint: stage.look.tint
        celebrates: stage.told && stage.role !== "civil"
        confettiColors: [stage.look.tint, VM.gamesAccent, "white"]

        Column {
            id: column
            anchors.centerIn: parent
            width: parent.width - 48
            spacing: 12

            Item {
                anchors.horizontalCenter: parent.horizontalCenter
                width: 70
                height: 70
                Avatar {
                    name: stage.seat.isMe ? "Toi" : (stage.seat.name ?? "")
                    size: 70
                }
                SymbolImage {
                    objectName: "stampCross"
                    anchors.centerIn: parent
                    name: "xmark"
                    size: 64
                    font.weight: Font.Thin
                    color: Qt.rgba(1, 77 / 255, 109 / 255, 1)
                    opacity: stage.stamped ? 0.9 : 0
                    scale: stage.stamped ? 1 : 2.4
                    Behavior on opacity { Spring { response: 0.35; dampingFraction: 0.55 } }
                    Behavior on scale { Spring { response: 0.35; dampingFraction: 0.55 } }
                }
            }
            Column {
                width: parent.width
                spacing: 3
                KitText {
                    width: parent.width
                    text: stage.texts.headline
                    font.pixelSize: 20
                    font.weight: Font.Black
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                }
                KitText {
                    objectName: "voteCount"
                    width: parent.width
                    text: stage.texts.votes
                    font.pixelSize: 13
                    color: VM.textSecondary
                    horizontalAlignment: Text.AlignHCenter
                }
            }
            Item {
                anchors.horizontalCenter: parent.horizontalCenter
                width: 118
                height: reveal.height + 4
                IntruRoleReveal {
                    id: reveal
                    y: 4
                    width: 118
                    role: stage.role
                }
            }
            KitText {
                objectName: "roleCaption"
                anchors.horizontalCenter: parent.horizontalCenter
                text: stage.look.sentence ?? ""
                font.pixelSize: 17
                font.weight: Font.ExtraBold
                color: stage.look.tint
                opacity: stage.told ? 1 : 0
                scale: stage.told ? 1 : 0.8
                Behavior on opacity { Spring { response: 0.45; dampingFraction: 0.65 } }
                Behavior on scale { Spring { response: 0.45; dampingFraction: 0.65 } }
            }
        }
    }
}

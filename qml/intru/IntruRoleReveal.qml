import QtQuick
import Velmorra
import Velmorra.Shell
import Velmorra.Intru

// The card that turns over to show an eliminated player's role: "?" for
// 1.1 s, then it turns (the timeline on the Clock, with its haptic) and its
// glow breathes until the card is removed.
//   role: a role's raw value
//   width: the card's width; it is 1.3 times as high
Item {
    id: reveal
    property string role: "civil"
    readonly property var look: IntruDraw.role(role)
    readonly property color tint: look.tint
    readonly property bool turned: timeline.flags.indexOf("turned") >= 0
    property real turn: turned ? 180 : 0
    property bool pulse: false
    Behavior on turn { Spring { response: 0.7; dampingFraction: 0.72 } }

    height: width * 1.3
    Accessible.role: Accessible.StaticText
    Accessible.name: look.sentence ?? ""

    IntruTimeline {
        id: timeline
        kind: "reveal"
        role: reveal.role
    }
    Component.onCompleted: timeline.start()
    onTurnedChanged: pulse = turned

    Rectangle {
        id: glow
        visible: false
        width: reveal.height
        height: reveal.height
        radius: width / 2
        color: Qt.rgba(reveal.tint.r, reveal.tint.g, reveal.tint.b, 0.35)
    }
    KitBlur {
        visible: reveal.turned
        anchors.centerIn: parent
        width: reveal.height
        height: reveal.height
        source: glow
        sigma: 40
        transparentBorder: true
        scale: pulseScale
        property real pulseScale: 0.9
        SequentialAnimation on pulseScale {
            running: reveal.pulse
            loops: Animation.Infinite
            NumberAnimation { to: 1.1; duration: 1200; easing.type: Easing.InOutQuad }
            NumberAnimation { to: 0.9; duration: 1200; easing.type: Easing.InOutQuad }
        }
    }

    Item {
        anchors.fill: parent
        transform: Rotation {
            origin.x: reveal.width / 2
            origin.y: reveal.height / 2
            axis { x: 0; y: 1; z: 0 }
            angle: reveal.turn
        }

        FlipFace {
            anchors.fill: parent
            angle: reveal.turn
            isFront: false
            Rectangle {
                anchors.fill: parent
                radius: 22
                border.width: 1.5
                border.color: Qt.rgba(1, 1, 1, 0.2)
                gradient: Gradient {
                    GradientStop { position: 0; color: VM.surfaceHigh }
                    GradientStop { position: 1; color: VM.surface }
                }
                KitText {
                    anchors.centerIn: parent
                    text: "?"
                    font.pixelSize: reveal.width * 0.5
                    font.weight: Font.Black
                    color: Qt.rgba(1, 1, 1, 0.85)
                }
            }
        }
        FlipFace {
            anchors.fill: parent
            angle: reveal.turn
            isFront: true
            transform: Rotation {
                origin.x: reveal.width / 2
                origin.y: reveal.height / 2
                axis { x: 0; y: 1; z: 0 }
                angle: 180
            }
            Rectangle {
                anchors.fill: parent
                radius: 22
                border.width: 2
                border.color: reveal.tint
                gradient: Gradient {
                    GradientStop { position: 0; color: Qt.rgba(reveal.tint.r, reveal.tint.g, reveal.tint.b, 0.55) }
                    GradientStop { position: 1; color: Qt.rgba(reveal.tint.r, reveal.tint.g, reveal.tint.b, 0.12) }
                }
                Column {
                    anchors.centerIn: parent
                    spacing: 10
                    SymbolImage {
                        anchors.horizontalCenter: parent.horizontalCenter
                        name: reveal.look.symbol ?? ""
                        size: reveal.width * 0.3
                        font.weight: Font.DemiBold
                    }
                    KitText {
                        anchors.horizontalCenter: parent.horizontalCenter
                        text: reveal.look.upper ?? ""
                        font.pixelSize: reveal.width * 0.13
                        font.weight: Font.Black
                    }
                }
            }
        }
    }
}

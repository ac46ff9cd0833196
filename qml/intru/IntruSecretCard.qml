import QtQuick
import Velmorra
import Velmorra.Shell
import Velmorra.Intru

// The impostor game's secret card. Face down: a scatter of faint question
// marks, the glowing globe and the mark "IMPOSTOR", the same for every word
// and role so that it gives nothing away. Face up: the word (or none) and
// the role line. Its owner flips it by changing `faceUp`; `turn` follows
// with the owner's spring. Every length follows `width`; the card is 1.42
// times as high.
Item {
    id: card
    property string word      // empty: no word
    property string role      // empty: not told
    property bool faceUp: false
    property real turn: faceUp ? 180 : 0
    Behavior on turn { Spring { response: 0.8; dampingFraction: 0.75 } }

    readonly property real w: width
    readonly property real h: height
    readonly property var look: IntruDraw.role(role)
    readonly property color tint: look.tint

    height: width * 1.42

    Item {
        anchors.fill: parent
        transform: Rotation {
            origin.x: card.w / 2
            origin.y: card.h / 2
            axis { x: 0; y: 1; z: 0 }
            angle: card.turn
        }

        RoundedShadow {
            anchors.fill: parent
            radius: card.w * 0.11
            color: Qt.rgba(card.tint.r, card.tint.g, card.tint.b, card.faceUp ? 0.45 : 0.25)
            sigma: 30
            verticalOffset: 10
        }
        Rectangle {
            anchors.fill: parent
            radius: card.w * 0.11
            color: "black"
        }

        FlipFace {
            anchors.fill: parent
            angle: card.turn
            isFront: false

            RoundedClip {
                anchors.fill: parent
                radius: card.w * 0.11
                border: 1.5
                borderEnd: Qt.point(0, height)
                borderStartColor: Qt.rgba(VM.gamesAccent.r, VM.gamesAccent.g, VM.gamesAccent.b, 0.9)
                borderEndColor: Qt.rgba(VM.gamesAccent.r, VM.gamesAccent.g, VM.gamesAccent.b, 0.15)

                SlantedGradient {
                    anchors.fill: parent
                    start: Qt.point(0, 0)
                    end: Qt.point(width, height)
                    stops: [
                        [0, "#2A1610"],
                        [0.5, VM.surface],
                        [1, "#14090B"]
                    ]
                }
                Repeater {
                    model: 14
                    delegate: KitText {
                        required property int index
                        text: "?"
                        font.pixelSize: card.w * (0.09 + 0.04 * (index % 3))
                        font.weight: Font.Black
                        color: Qt.rgba(VM.gamesAccent.r, VM.gamesAccent.g, VM.gamesAccent.b, 0.07 + 0.02 * (index % 4))
                        rotation: (37 * index) % 50 - 25
                        x: card.w / 2 + ((53 * index) % 90 / 100 - 0.45) * card.w - width / 2
                        y: card.h / 2 + ((31 * index) % 90 / 100 - 0.45) * card.h - height / 2
                    }
                }
                Image {
                    id: globe
                    anchors.centerIn: parent
                    width: card.w * 0.42
                    height: width
                    source: Art.url("GlobeCoral")
                    sourceSize: Qt.size(Math.ceil(width * 2), Math.ceil(width * 2))
                    fillMode: Image.PreserveAspectFit
                    layer.enabled: true
                    layer.effect: KitShadow {
                        color: Qt.rgba(VM.gamesAccent.r, VM.gamesAccent.g, VM.gamesAccent.b, 0.6)
                        sigma: 18
                    }
                }
                KitText {
                    anchors.horizontalCenter: parent.horizontalCenter
                    y: card.h / 2 + card.h * 0.32 - height / 2
                    text: "IMPOSTOR"
                    font.pixelSize: card.w * 0.075
                    font.weight: Font.Black
                    font.letterSpacing: 2
                    color: Qt.rgba(1, 1, 1, 0.9)
                }
            }
        }

        FlipFace {
            anchors.fill: parent
            angle: card.turn
            isFront: true
            transform: Rotation {
                origin.x: card.w / 2
                origin.y: card.h / 2
                axis { x: 0; y: 1; z: 0 }
                angle: 180
            }

            IntruSecretFront {
                anchors.fill: parent
                word: card.word
                role: card.role
            }
        }
    }
}

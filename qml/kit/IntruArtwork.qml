import QtQuick
import Velmorra
import Velmorra.Shell

// The impostor game's cover: five seats on an arc, one ringed in red, over
// a red masks card and a face-down secret card. Small covers leave the
// seats out.
ArtTile {
    id: art
    readonly property real s: size
    readonly property real w: s * 0.42
    readonly property color red: "#FF4D6D"

    background: [
        Rectangle {
            anchors.fill: parent
            color: "#0B0507"
        },
        RadialGlow {
            anchors.fill: parent
            centerX: 0.5
            centerY: 0.45
            radius: art.s * 0.75
            stops: [[0, art.red, 0.34], [1, art.red, 0]]
        },
        RadialGlow {
            anchors.fill: parent
            centerX: 0.1
            centerY: 0.05
            radius: art.s * 0.6
            stops: [[0, VM.gamesAccent, 0.22], [1, VM.gamesAccent, 0]]
        }
    ]

    Item {
        anchors.fill: parent
        transform: Translate { y: art.s * 0.03 }

        Repeater {
            objectName: "seats"
            model: art.metrics.showsDetails
                   ? [VM.gamesAccent, VM.jadeBright, Qt.color("#9A8BFF"), Qt.color("#4C8DFF"), VM.gold]
                   : []
            delegate: Rectangle {
                required property int index
                required property color modelData
                readonly property real angle: (35 * index - 160) * Math.PI / 180
                readonly property bool marked: index === 3

                objectName: "seat" + index
                width: art.s * 0.13
                height: width
                radius: width / 2
                x: art.s / 2 + art.s * 0.4 * Math.cos(angle) - width / 2
                y: art.s / 2 + art.s * 0.04 + art.s * 0.34 * Math.sin(angle) - height / 2
                // A circle turned by -45 degrees runs its vertical gradient
                // from the top-left to the bottom-right.
                rotation: -45
                gradient: Gradient {
                    GradientStop { position: 0; color: Qt.rgba(modelData.r, modelData.g, modelData.b, 0.55) }
                    GradientStop { position: 1; color: Qt.rgba(modelData.r, modelData.g, modelData.b, 0.2) }
                }
                border.width: art.s * (marked ? 0.02 : 0.01)
                border.color: marked ? art.red : Qt.rgba(modelData.r, modelData.g, modelData.b, 0.6)
            }
        }

        Item {
            objectName: "masksCard"
            width: art.w
            height: art.w * 1.42
            x: (art.s - width) / 2 - art.s * 0.12
            y: (art.s - height) / 2 + art.s * 0.02
            transformOrigin: Item.Bottom
            rotation: -13

            Rectangle {
                anchors.fill: parent
                radius: art.w * 0.11
                gradient: Gradient {
                    GradientStop { position: 0; color: Qt.rgba(art.red.r, art.red.g, art.red.b, 0.55) }
                    GradientStop { position: 1; color: "#1A0A0E" }
                }
                border.width: art.metrics.masksBorder
                border.color: Qt.rgba(art.red.r, art.red.g, art.red.b, 0.8)
            }
            SymbolImage {
                anchors.centerIn: parent
                name: "theatermasks.fill"
                size: art.w * 0.5
                font.weight: Font.DemiBold
                color: Qt.rgba(1, 1, 1, 0.92)
                layer.enabled: true
                layer.effect: KitShadow {
                    color: art.red
                    sigma: art.w * 0.12
                }
            }
        }

        IntruSecretCard {
            width: art.w
            x: (art.s - width) / 2 + art.s * 0.12
            y: (art.s - height) / 2 + art.s * 0.05
            transformOrigin: Item.Bottom
            rotation: 9
        }
    }
}

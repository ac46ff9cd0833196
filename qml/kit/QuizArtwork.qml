import QtQuick
import Velmorra
import Velmorra.Shell

// The quiz's cover: a glowing question mark over four answer bars, the
// second one lit and ticked. Small covers leave the answer letters out.
ArtTile {
    id: art
    readonly property real s: size

    background: [
        Rectangle {
            anchors.fill: parent
            color: "#050C0A"
        },
        RadialGlow {
            anchors.fill: parent
            centerX: 0.2
            centerY: 0.15
            radius: art.s * 0.8
            stops: [[0, VM.jade, 0.42], [1, VM.jade, 0]]
        },
        RadialGlow {
            anchors.fill: parent
            centerX: 0.95
            centerY: 1.0
            radius: art.s * 0.6
            stops: [[0, VM.gamesAccent, 0.2], [1, VM.gamesAccent, 0]]
        }
    ]

    Column {
        x: art.s * 0.15
        width: art.s * 0.7
        // Centred in the tile below a top margin of 0.02 of the side.
        y: art.s * 0.02 + (art.s * 0.98 - height) / 2
        spacing: art.s * 0.075

        Row {
            spacing: art.s * 0.07
            KitText {
                anchors.verticalCenter: parent.verticalCenter
                width: art.s * 0.2
                horizontalAlignment: Text.AlignHCenter
                text: "?"
                font.pixelSize: art.s * 0.3
                font.weight: Font.Black
                color: VM.gamesAccent
                layer.enabled: true
                layer.effect: KitShadow {
                    color: Qt.rgba(VM.gamesAccent.r, VM.gamesAccent.g, VM.gamesAccent.b, 0.6)
                    sigma: art.s * 0.06
                }
            }
            Column {
                anchors.verticalCenter: parent.verticalCenter
                spacing: art.s * 0.04
                Rectangle {
                    width: art.s * 0.36
                    height: art.s * 0.05
                    radius: height / 2
                    color: Qt.rgba(1, 1, 1, 0.85)
                }
                Rectangle {
                    width: art.s * 0.24
                    height: art.s * 0.05
                    radius: height / 2
                    color: Qt.rgba(1, 1, 1, 0.45)
                }
            }
        }

        Column {
            width: parent.width
            spacing: art.s * 0.045
            Repeater {
                model: ["A", "B", "C", "D"]
                delegate: Rectangle {
                    id: bar
                    required property int index
                    required property string modelData
                    readonly property bool lit: index === 1

                    objectName: "answer" + modelData
                    width: parent.width
                    height: art.s * 0.115
                    radius: height / 2
                    color: lit ? Qt.rgba(VM.jadeBright.r, VM.jadeBright.g, VM.jadeBright.b, 0.16)
                               : Qt.rgba(1, 1, 1, 0.06)
                    border.width: art.metrics.answerBorder
                    border.color: lit ? Qt.rgba(VM.jadeBright.r, VM.jadeBright.g, VM.jadeBright.b, 0.8)
                                      : Qt.rgba(1, 1, 1, 0.1)

                    Row {
                        x: art.s * 0.04
                        width: bar.width - 2 * x
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: art.s * 0.04

                        Rectangle {
                            id: disc
                            anchors.verticalCenter: parent.verticalCenter
                            width: art.s * 0.095
                            height: width
                            radius: width / 2
                            color: bar.lit ? VM.jadeBright : Qt.rgba(1, 1, 1, 0.16)
                            KitText {
                                objectName: "letter"
                                anchors.centerIn: parent
                                visible: art.metrics.showsDetails
                                text: bar.modelData
                                font.pixelSize: art.s * 0.058
                                font.weight: Font.ExtraBold
                                color: bar.lit ? VM.bg : Qt.rgba(1, 1, 1, 0.8)
                            }
                        }
                        Rectangle {
                            anchors.verticalCenter: parent.verticalCenter
                            width: parent.width - disc.width - parent.spacing
                                   - (bar.lit ? check.width + parent.spacing : 0)
                            height: art.s * 0.05
                            radius: height / 2
                            color: bar.lit ? Qt.rgba(VM.jadeBright.r, VM.jadeBright.g, VM.jadeBright.b, 0.9)
                                           : Qt.rgba(1, 1, 1, 0.2)
                        }
                        SymbolImage {
                            id: check
                            objectName: "check"
                            anchors.verticalCenter: parent.verticalCenter
                            visible: bar.lit
                            name: "checkmark"
                            size: art.s * 0.06
                            font.weight: Font.ExtraBold
                            color: VM.jadeBright
                        }
                    }
                }
            }
        }
    }
}

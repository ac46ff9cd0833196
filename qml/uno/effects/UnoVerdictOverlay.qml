import QtQuick
import Velmorra
import Velmorra.Shell
import Velmorra.Uno

// The ruling on a bluff accusation over the dimmed table: who accused whom,
// the card in play, then the accused hand's proof turned over at 1.0 s and
// the outcome stamped at 1.95 s. `verdict` is the record it was made for;
// `current` is the engine's live verdict, so a newer ruling or none ends this
// reveal at once. Takes no touches.
Item {
    id: overlay
    property var engine
    property var verdict
    property var current

    readonly property bool turned: reveal.flipped
    readonly property bool stamped: reveal.revealed
    readonly property bool hasProof: !!verdict && verdict.right && verdict.proof !== undefined
    readonly property color tint: {
        const name = verdict ? UnoEffects.stampTint(verdict) : ""
        return name === "danger" ? VM.danger : name === "jadeBright" ? VM.jadeBright : VM.gamesAccent
    }
    property real angle: turned ? 180 : 0

    enabled: false
    Behavior on angle { NumberAnimation { duration: 600; easing.type: Easing.InOutQuad } }

    UnoRevealSequence {
        id: reveal
        kind: "verdict"
        key: overlay.verdict ? overlay.verdict.id : ""
        outcome: overlay.verdict ? UnoEffects.verdictOutcome(overlay.verdict) : "success"
        active: !!overlay.current && !!overlay.verdict && overlay.current.id === overlay.verdict.id
    }

    Rectangle {
        anchors.fill: parent
        color: Qt.rgba(0, 0, 0, 0.66)
    }

    SolidSurface {
        objectName: "verdictCard"
        anchors.centerIn: parent
        width: 560
        height: rows.implicitHeight + 36
        radius: 30
        // A landscape phone is shorter than the card: it shrinks as a whole,
        // keeping its proportions, to stay clear of the screen's edges.
        scale: Math.min(1, (overlay.height - 24) / height)

        Column {
            id: rows
            anchors.centerIn: parent
            width: parent.width - 60
            spacing: 12

            UnoOriginalsHeader {
                anchors.horizontalCenter: parent.horizontalCenter
                symbol: "theatermasks.fill"
                text: "VELMORRA ORIGINALS · LE BLUFF"
            }

            Row {
                anchors.horizontalCenter: parent.horizontalCenter
                spacing: 18
                Repeater {
                    model: overlay.verdict ? [overlay.verdict.accuser, -1, overlay.verdict.accused] : []
                    delegate: Item {
                        required property int modelData
                        required property int index
                        width: modelData < 0 ? arrow.implicitWidth : 120
                        height: person.implicitHeight
                        SymbolImage {
                            id: arrow
                            visible: modelData < 0
                            anchors.centerIn: parent
                            name: "arrow.right"
                            size: 20
                            opacity: 0.7
                            font.weight: Font.Bold
                        }
                        Column {
                            id: person
                            visible: modelData >= 0
                            width: 120
                            spacing: 5
                            Item {
                                anchors.horizontalCenter: parent.horizontalCenter
                                width: 46
                                height: 46
                                Avatar {
                                    name: UnoEffects.seatName(overlay.engine, modelData)
                                    size: 46
                                }
                                Rectangle {
                                    objectName: "loserRing." + modelData
                                    anchors.centerIn: parent
                                    width: 46
                                    height: 46
                                    radius: 23
                                    scale: 1.18
                                    color: "transparent"
                                    border.width: 3
                                    border.color: VM.danger
                                    opacity: overlay.stamped && !!overlay.verdict && overlay.verdict.loser === modelData ? 1 : 0
                                }
                            }
                            KitText {
                                width: parent.width
                                horizontalAlignment: Text.AlignHCenter
                                elide: Text.ElideRight
                                text: UnoEffects.seatName(overlay.engine, modelData)
                                font.pixelSize: 14
                                font.weight: Font.Bold
                            }
                            KitText {
                                width: parent.width
                                horizontalAlignment: Text.AlignHCenter
                                text: index === 0 ? "accuse" : "accusé·e"
                                color: VM.textSecondary
                                font.pixelSize: 11
                            }
                        }
                    }
                }
            }

            KitText {
                objectName: "verdictSentence"
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.WordWrap
                text: overlay.verdict ? UnoEffects.verdictSentence(overlay.engine, overlay.verdict) : ""
                opacity: 0.88
                font.pixelSize: 14
                font.weight: Font.DemiBold
            }

            Row {
                anchors.horizontalCenter: parent.horizontalCenter
                spacing: 26

                Column {
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 6
                    KitText {
                        anchors.horizontalCenter: parent.horizontalCenter
                        text: "EN JEU"
                        color: VM.textTertiary
                        font.pixelSize: 10
                        font.weight: Font.DemiBold
                        font.letterSpacing: 1.2
                    }
                    UnoCardView {
                        anchors.horizontalCenter: parent.horizontalCenter
                        width: 42
                        card: overlay.verdict ? overlay.verdict.top : undefined
                        faceUp: !!overlay.verdict && overlay.verdict.top !== undefined
                    }
                    Row {
                        anchors.horizontalCenter: parent.horizontalCenter
                        spacing: 5
                        Rectangle {
                            anchors.verticalCenter: parent.verticalCenter
                            width: 9
                            height: 9
                            radius: 4.5
                            color: overlay.verdict ? UnoEffects.colorTint(overlay.verdict.color) : "transparent"
                        }
                        KitText {
                            text: overlay.verdict ? UnoEffects.colorName(overlay.verdict.color) : ""
                            opacity: 0.85
                            font.pixelSize: 11
                            font.weight: Font.DemiBold
                        }
                    }
                }

                Column {
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 7
                    Item {
                        anchors.horizontalCenter: parent.horizontalCenter
                        width: 62
                        height: 93
                        UnoFlipCard {
                            objectName: "proofCard"
                            visible: overlay.hasProof
                            width: 62
                            card: overlay.hasProof ? overlay.verdict.proof : undefined
                            angle: overlay.angle
                            scale: overlay.turned ? 1.05 : 1
                            Behavior on scale { NumberAnimation { duration: 600; easing.type: Easing.InOutQuad } }
                        }
                        DashedRect {
                            visible: !overlay.hasProof
                            anchors.fill: parent
                            radius: 8.06
                            lineWidth: 1.5
                            dashes: [5, 5]
                            color: Qt.rgba(1, 1, 1, overlay.turned ? 0.35 : 0.15)
                        }
                        SymbolImage {
                            visible: !overlay.hasProof
                            anchors.centerIn: parent
                            name: overlay.turned ? "xmark" : "questionmark"
                            size: 24
                            opacity: overlay.turned ? 0.7 : 0.4
                            font.weight: Font.Light
                        }
                    }
                    KitText {
                        objectName: "revealCaption"
                        width: 230
                        horizontalAlignment: Text.AlignHCenter
                        wrapMode: Text.WordWrap
                        text: overlay.verdict ? UnoEffects.revealCaption(overlay.engine, overlay.verdict, overlay.turned) : ""
                        color: overlay.turned ? "white" : VM.textTertiary
                        font.pixelSize: 13
                        font.weight: Font.DemiBold
                    }
                }
            }

            Item {
                objectName: "verdictStamp"
                width: parent.width
                height: 54
                opacity: overlay.stamped ? 1 : 0
                scale: overlay.stamped ? 1 : 1.35
                Behavior on opacity { Spring { response: 0.4; dampingFraction: 0.6 } }
                Behavior on scale { Spring { response: 0.4; dampingFraction: 0.6 } }
                Column {
                    anchors.centerIn: parent
                    spacing: 4
                    KitText {
                        objectName: "stampText"
                        anchors.horizontalCenter: parent.horizontalCenter
                        text: overlay.verdict ? UnoEffects.stampText(overlay.verdict) : ""
                        color: overlay.tint
                        font.pixelSize: 22
                        font.weight: Font.ExtraBold
                    }
                    KitText {
                        objectName: "penaltyLine"
                        anchors.horizontalCenter: parent.horizontalCenter
                        text: overlay.verdict ? UnoEffects.penaltyLine(overlay.engine, overlay.verdict) : ""
                        opacity: 0.9
                        font.pixelSize: 14
                        font.weight: Font.Bold
                    }
                }
            }
        }
    }
}

import QtQuick
import Velmorra
import Velmorra.Shell
import Velmorra.Uno

// A last-breath duel staged over the dimmed table: both cards face down,
// turned over together at 0.9 s, the winner's card lifted and the outcome
// line shown at 1.85 s. `duel` is the record it was made for; `current` is
// the engine's live duel, so a newer duel or none ends this one at once.
// Takes no touches.
Item {
    id: overlay
    property var engine
    property var duel
    property var current

    readonly property bool verdict: reveal.revealed
    property real angle: reveal.flipped ? 180 : 0

    enabled: false
    Behavior on angle { NumberAnimation { duration: 650; easing.type: Easing.InOutQuad } }

    UnoRevealSequence {
        id: reveal
        kind: "duel"
        key: overlay.duel ? overlay.duel.id : ""
        outcome: overlay.duel ? UnoEffects.duelOutcome(overlay.duel) : "success"
        active: !!overlay.current && !!overlay.duel && overlay.current.id === overlay.duel.id
    }

    Rectangle {
        anchors.fill: parent
        color: Qt.rgba(0, 0, 0, 0.62)
    }

    SolidSurface {
        objectName: "duelCard"
        anchors.centerIn: parent
        width: rows.implicitWidth + 80
        height: rows.implicitHeight + 40
        radius: 30

        Column {
            id: rows
            anchors.centerIn: parent
            spacing: 14

            UnoOriginalsHeader {
                anchors.horizontalCenter: parent.horizontalCenter
                symbol: "bolt.heart.fill"
                text: "DERNIER SOUFFLE"
            }

            Row {
                anchors.horizontalCenter: parent.horizontalCenter
                spacing: 30
                Repeater {
                    // Attacker, "VS", defender; `won` stays unknown until the outcome.
                    model: overlay.duel ? [
                        { seat: overlay.duel.by, card: overlay.duel.attack, wins: !overlay.duel.defenderWins },
                        null,
                        { seat: overlay.duel.seat, card: overlay.duel.defense, wins: overlay.duel.defenderWins }
                    ] : []
                    delegate: Item {
                        required property var modelData
                        readonly property bool contender: modelData !== null
                        readonly property bool lifted: contender && overlay.verdict && modelData.wins
                        readonly property bool faded: contender && overlay.verdict && !modelData.wins
                        width: contender ? 78 : vs.implicitWidth
                        height: contender ? column.implicitHeight : 117
                        KitText {
                            id: vs
                            visible: !parent.contender
                            anchors.centerIn: parent
                            text: "VS"
                            opacity: 0.85
                            font.pixelSize: 22
                            font.weight: Font.Black
                        }
                        Column {
                            id: column
                            visible: parent.contender
                            width: 78
                            spacing: 8
                            Item {
                                width: 78
                                height: 117
                                Rectangle {
                                    // The winner's glow, behind its card.
                                    anchors.centerIn: parent
                                    width: 94
                                    height: 133
                                    radius: 14
                                    color: VM.gamesAccent
                                    opacity: lifted ? 0.35 : 0
                                    scale: lifted ? 1.08 : 1
                                    Behavior on opacity { Spring { response: 0.4; dampingFraction: 0.6 } }
                                }
                                UnoFlipCard {
                                    objectName: "duelCard." + (contender ? modelData.seat : "")
                                    width: 78
                                    card: contender ? modelData.card : undefined
                                    angle: overlay.angle
                                    scale: lifted ? 1.08 : 1
                                    opacity: faded ? 0.55 : 1
                                    Behavior on scale { Spring { response: 0.4; dampingFraction: 0.6 } }
                                    Behavior on opacity { Spring { response: 0.4; dampingFraction: 0.6 } }
                                }
                            }
                            KitText {
                                width: parent.width
                                horizontalAlignment: Text.AlignHCenter
                                elide: Text.ElideRight
                                text: contender ? UnoEffects.seatName(overlay.engine, modelData.seat) : ""
                                font.pixelSize: 14
                                font.weight: Font.DemiBold
                            }
                        }
                    }
                }
            }

            KitText {
                objectName: "duelLine"
                anchors.horizontalCenter: parent.horizontalCenter
                text: overlay.duel ? UnoEffects.duelLine(overlay.engine, overlay.duel) : ""
                color: overlay.duel && UnoEffects.duelTint(overlay.duel) === "danger" ? VM.danger : VM.gamesAccent
                opacity: overlay.verdict ? 1 : 0
                scale: overlay.verdict ? 1 : 0.8
                font.pixelSize: 16
                font.weight: Font.ExtraBold
                Behavior on opacity { Spring { response: 0.4; dampingFraction: 0.6 } }
                Behavior on scale { Spring { response: 0.4; dampingFraction: 0.6 } }
            }
        }
    }
}

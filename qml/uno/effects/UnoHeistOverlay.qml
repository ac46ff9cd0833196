import QtQuick
import Velmorra
import Velmorra.Shell
import Velmorra.Uno

// A pending hand swap on every table: the robber and the asked player face
// to face with their card counts around the countdown, and the two answers
// for the asked player only. Only the asked player's overlay takes touches;
// for everyone else the table stays usable.
Item {
    id: overlay
    property var engine
    // The engine's offer; the last one stays shown while the overlay leaves.
    property var live
    property var offer
    onLiveChanged: if (live) offer = live
    Component.onCompleted: offer = live

    readonly property bool isTarget: !!offer && offer.to === 0
    readonly property var message: offer ? UnoEffects.heistMessage(engine, offer) : ({ text: "", dimmed: false })
    property real progress: 1

    enabled: isTarget

    FrameAnimation {
        running: !!overlay.offer
        onTriggered: overlay.progress = UnoEffects.remainingFraction(overlay.engine.heistSecondsLeft(), UnoEffects.heistSpan)
    }

    Rectangle {
        anchors.fill: parent
        color: Qt.rgba(0, 0, 0, 0.55)
        MouseArea { anchors.fill: parent; enabled: overlay.isTarget }
    }

    SolidSurface {
        objectName: "heistCard"
        anchors.centerIn: parent
        width: rows.implicitWidth + 72
        height: rows.implicitHeight + 44
        radius: 30
        MouseArea { anchors.fill: parent; enabled: overlay.isTarget }

        Column {
            id: rows
            anchors.centerIn: parent
            spacing: 16

            UnoOriginalsHeader {
                anchors.horizontalCenter: parent.horizontalCenter
                text: "VELMORRA ORIGINALS · BRAQUAGE"
            }

            Row {
                anchors.horizontalCenter: parent.horizontalCenter
                spacing: 22
                Repeater {
                    model: overlay.offer ? [overlay.offer.from, -1, overlay.offer.to] : []
                    delegate: Item {
                        required property int modelData
                        width: modelData < 0 ? 62 : 110
                        height: side.implicitHeight
                        UnoCountdownRing {
                            objectName: "heistRing"
                            visible: modelData < 0
                            anchors.centerIn: parent
                            progress: overlay.progress
                            dangerBelow: UnoEffects.heistDangerBelow
                        }
                        Column {
                            id: side
                            visible: modelData >= 0
                            width: 110
                            spacing: 6
                            Avatar {
                                anchors.horizontalCenter: parent.horizontalCenter
                                name: UnoEffects.seatName(overlay.engine, modelData)
                                size: 52
                            }
                            KitText {
                                width: parent.width
                                horizontalAlignment: Text.AlignHCenter
                                elide: Text.ElideRight
                                text: UnoEffects.seatName(overlay.engine, modelData)
                                font.pixelSize: 14
                                font.weight: Font.DemiBold
                            }
                            KitText {
                                width: parent.width
                                horizontalAlignment: Text.AlignHCenter
                                readonly property var seat: modelData >= 0 ? overlay.engine.seats[modelData] : undefined
                                text: seat ? UnoEffects.cardCount(seat.count) : ""
                                color: VM.textSecondary
                                font.pixelSize: 13
                            }
                        }
                    }
                }
            }

            KitText {
                objectName: "heistMessage"
                anchors.horizontalCenter: parent.horizontalCenter
                text: overlay.message.text
                opacity: overlay.message.dimmed ? 0.9 : 1
                font.pixelSize: 15
                font.weight: Font.DemiBold
            }

            Row {
                visible: overlay.isTarget
                anchors.horizontalCenter: parent.horizontalCenter
                spacing: 12
                PressableStyle {
                    objectName: "heistRefuse"
                    width: 190
                    height: 48
                    Accessible.name: "Refuser · +2 chacun"
                    onClicked: overlay.engine.answerHeist(false)
                    contentItem: Item {
                        VmGlass { anchors.fill: parent; radius: height / 2 }
                        KitText {
                            anchors.centerIn: parent
                            text: "Refuser · +2 chacun"
                            font.pixelSize: 15
                            font.weight: Font.Bold
                        }
                    }
                }
                PressableStyle {
                    objectName: "heistAccept"
                    width: 190
                    height: 48
                    Accessible.name: "Accepter l'échange"
                    onClicked: overlay.engine.answerHeist(true)
                    contentItem: Rectangle {
                        radius: height / 2
                        color: VM.gamesAccent
                        KitText {
                            anchors.centerIn: parent
                            text: "Accepter l'échange"
                            color: VM.bg
                            font.pixelSize: 15
                            font.weight: Font.Bold
                        }
                    }
                }
            }
        }
    }
}

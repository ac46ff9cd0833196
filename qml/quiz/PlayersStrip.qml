import QtQuick
import Velmorra
import Velmorra.Shell
import Velmorra.Quiz

// One column per seat: the avatar with its result ring, the answered badge
// and the leader's crown, then the name, the score and the last gain.
// `seats` is the screen model's seat list, keyed by seat position.
Item {
    id: strip
    property var seats
    property bool asking: true

    readonly property int count: seats ? seats.count : 0
    readonly property real columnWidth: count > 0 ? (width - 40 - 14 * (count - 1)) / count : 0
    // Eight seats leave columns narrower than the 52 pt avatar: it shrinks
    // to its column rather than overlap the next one.
    readonly property real avatarSize: Math.min(52, columnWidth)

    implicitHeight: row.implicitHeight

    function ringColor(tone) {
        switch (tone) {
        case QuizScreenRules.RingTone.ringRight: return VM.jadeBright
        case QuizScreenRules.RingTone.ringWrong: return VM.no
        case QuizScreenRules.RingTone.self: return Qt.rgba(VM.gamesAccent.r, VM.gamesAccent.g, VM.gamesAccent.b, 0.7)
        default: return "transparent"
        }
    }

    Row {
        id: row
        x: 20
        spacing: 14
        Repeater {
            model: strip.seats
            delegate: Column {
                id: column
                required property string name
                required property int score
                required property bool answered
                required property int ringTone
                required property bool leader
                required property string gainText
                objectName: "seat"
                width: strip.columnWidth
                spacing: 6

                Item {
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: strip.avatarSize
                    height: strip.avatarSize
                    Avatar {
                        name: column.name
                        size: strip.avatarSize
                    }
                    Rectangle {
                        objectName: "seatRing"
                        anchors.fill: parent
                        radius: width / 2
                        color: "transparent"
                        border.width: 2.5
                        border.color: strip.ringColor(column.ringTone)
                        Behavior on border.color {
                            ColorAnimation { duration: SpringCurve.duration(0.3, 0.85); easing.type: Easing.OutCubic }
                        }
                    }
                    Item {
                        objectName: "answeredBadge"
                        readonly property bool shown: strip.asking && column.answered
                        x: parent.width - width / 2 - 4
                        y: parent.height - height / 2 - 4
                        width: 19
                        height: 19
                        opacity: shown ? 1 : 0
                        scale: shown ? 1 : 0.00001
                        Behavior on opacity { Spring { response: 0.3; dampingFraction: 0.85 } }
                        Behavior on scale { Spring { response: 0.3; dampingFraction: 0.85 } }
                        Rectangle { anchors.centerIn: parent; width: 14; height: 14; radius: 7; color: VM.bg }
                        SymbolImage {
                            anchors.centerIn: parent
                            name: "checkmark.circle.fill"
                            size: 19 / 1.15
                            color: VM.gamesAccent
                        }
                    }
                    SymbolImage {
                        objectName: "crown"
                        anchors.horizontalCenter: parent.horizontalCenter
                        y: -height / 2 - 11
                        name: "crown.fill"
                        size: 13
                        color: VM.gold
                        opacity: column.leader ? 1 : 0
                        scale: column.leader ? 1 : 0.00001
                        Behavior on opacity { Spring { response: 0.3; dampingFraction: 0.85 } }
                        Behavior on scale { Spring { response: 0.3; dampingFraction: 0.85 } }
                    }
                }
                KitText {
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    text: column.name
                    font.pixelSize: 12
                    color: VM.textSecondary
                    elide: Text.ElideRight
                    maximumLineCount: 1
                }
                KitText {
                    objectName: "seatScore"
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    text: column.score
                    font.pixelSize: 14
                    font.weight: Font.Black
                }
                Item {
                    width: parent.width
                    height: 16
                    KitText {
                        objectName: "seatGain"
                        anchors.horizontalCenter: parent.horizontalCenter
                        readonly property bool shown: column.gainText !== ""
                        text: column.gainText
                        font.pixelSize: 12
                        font.weight: Font.Bold
                        color: column.gainText === "0" ? VM.textTertiary : VM.jadeBright
                        opacity: shown ? 1 : 0
                        y: shown ? 0 : 8
                        Behavior on opacity { Spring { response: 0.3; dampingFraction: 0.85 } }
                        Behavior on y { Spring { response: 0.3; dampingFraction: 0.85 } }
                    }
                }
            }
        }
    }
}

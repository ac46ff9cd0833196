import QtQuick
import QtQuick.Shapes
import Velmorra
import Velmorra.Shell
import Velmorra.Intru

// One seat of the table at its place on the ellipse: shaken by slaps, a tap
// votes or opens the reaction picker, a long press opens the picker.
Item {
    id: entry
    property IntruGameModel game
    required property int seat
    required property string name
    required property bool isMe
    required property bool alive
    required property bool gone
    required property string role
    required property int size
    required property real px
    required property real py
    required property bool isSpeaker
    required property var endsAt
    required property real total
    required property bool hasClue
    required property var clue
    required property int currentCycle
    required property int votes
    required property bool isMyTarget
    required property bool canBeVoted
    required property bool isCandidate
    required property bool showsVoted
    required property color ringColor
    required property string accessibility
    required property int shakes

    objectName: "intruSeat" + entry.seat
    x: px
    y: py
    width: 0
    height: 0
    transform: ShakeEffect { travel: 9; shakes: entry.shakes }

    Accessible.role: canBeVoted ? Accessible.Button : Accessible.StaticText
    Accessible.name: accessibility

    Item {
        id: disc
        x: -entry.size / 2
        y: -entry.size / 2
        width: entry.size
        height: entry.size
        scale: entry.isSpeaker ? 1.08 : 1
        Behavior on scale { Spring { response: 0.4; dampingFraction: 0.7 } }

        Avatar {
            anchors.fill: parent
            name: entry.name
            size: entry.size
            opacity: entry.alive ? 1 : 0.38
        }
        Rectangle {
            anchors.centerIn: parent
            width: entry.size + 8
            height: width
            radius: width / 2
            color: "transparent"
            border.width: entry.isMyTarget ? 3 : 2
            border.color: entry.ringColor
        }
        Shape {
            id: arc
            objectName: "intruSeatArc"
            anchors.centerIn: parent
            width: entry.size + 8
            height: width
            visible: entry.isSpeaker && entry.endsAt !== undefined && entry.endsAt !== null
            property int tick: 0
            readonly property var ring: (tick, IntruDraw.ring(visible ? entry.endsAt : undefined, entry.total))
            Timer {
                interval: 50
                repeat: true
                running: arc.visible
                onTriggered: arc.tick++
            }
            ShapePath {
                strokeWidth: 3
                strokeColor: arc.ring.urgent ? VM.danger : VM.gamesAccent
                fillColor: "transparent"
                capStyle: ShapePath.RoundCap
                PathAngleArc {
                    centerX: arc.width / 2
                    centerY: arc.height / 2
                    radiusX: arc.width / 2 - 1.5
                    radiusY: radiusX
                    startAngle: -90
                    sweepAngle: 360 * arc.ring.progress
                }
            }
        }
        Rectangle {
            visible: entry.votes >= 1
            x: parent.width - width / 2 + 8 - 11
            y: -6
            width: Math.max(22, count.implicitWidth + 10)
            height: 22
            radius: 11
            color: Qt.rgba(1, 77 / 255, 109 / 255, 1)
            border.width: 2
            border.color: VM.bg
            KitText {
                id: count
                anchors.centerIn: parent
                text: String(entry.votes)
                font.pixelSize: 12
                font.weight: Font.ExtraBold
            }
        }
        SymbolImage {
            visible: entry.showsVoted
            x: parent.width - 13
            y: parent.height - 13
            name: "checkmark.circle.fill"
            size: 17
            color: VM.jadeBright
        }
        SymbolImage {
            visible: !entry.alive
            anchors.centerIn: parent
            name: "xmark"
            size: entry.size * 0.55
            color: "white"
            opacity: 0.85
        }
    }

    Column {
        x: -52
        y: entry.size / 2 + 6
        width: 104
        spacing: 3
        KitText {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            elide: Text.ElideRight
            text: entry.name
            font.pixelSize: 12
            font.weight: entry.isMe ? Font.Bold : Font.DemiBold
            font.strikeout: !entry.alive
            color: entry.alive ? "white" : VM.textTertiary
        }
        Rectangle {
            objectName: "intruClueBubble"
            visible: entry.hasClue
            anchors.horizontalCenter: parent.horizontalCenter
            readonly property bool current: entry.hasClue && entry.clue.cycle === entry.currentCycle
            width: Math.min(104, bubble.implicitWidth + 16)
            height: 20
            radius: 10
            color: Qt.rgba(1, 1, 1, current ? 0.12 : 0.05)
            border.width: current ? 1 : 0
            border.color: Qt.rgba(VM.gamesAccent.r, VM.gamesAccent.g, VM.gamesAccent.b, 0.45)
            opacity: current ? 1 : 0.6
            KitText {
                id: bubble
                anchors.centerIn: parent
                width: Math.min(implicitWidth, 88)
                elide: Text.ElideRight
                text: !entry.hasClue ? "" : entry.clue.pass === true ? "passe" : String(entry.clue.text || "")
                font.pixelSize: 12
                font.weight: entry.hasClue && entry.clue.pass === true ? Font.Medium : Font.ExtraBold
                font.italic: entry.hasClue && entry.clue.pass === true
                color: entry.hasClue && entry.clue.pass === true ? VM.textTertiary : "white"
            }
        }
        KitText {
            visible: entry.gone
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: "parti"
            font.pixelSize: 10
            color: VM.textTertiary
        }
    }

    Item {
        x: -entry.size / 2 - 14
        y: -entry.size / 2 - 14
        width: entry.size + 28
        height: entry.size + 28
        TapHandler {
            longPressThreshold: 0.5
            dragThreshold: 10
            onTapped: entry.game.tap(entry.seat)
            onLongPressed: entry.game.longPress(entry.seat)
        }
    }
}

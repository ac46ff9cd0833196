import QtQuick
import Velmorra
import Velmorra.Shell
import Velmorra.Intru

// One player's place at the online table: the avatar in its ring, the
// speaking turn's arc, the vote marks, and under it the name, then the role
// of a player who is out, typing dots, or the last clue, then "parti". It
// draws only; the owner places it and adds the gestures (taps reach it up to
// 14 points outside the avatar: `touchRadius`).
//   seat: {index, name, isMe, alive, gone, role (raw value, empty when hidden)}
//   size: the avatar's diameter (54, 48 or 42 by table size)
//   isSpeaker: this seat is expected to give its clue now
//   endsAt: the end of the speaking turn (a date), undefined for no arc
//   total: the turn's length in seconds
//   clue: the seat's last clue {seat, text, cycle, pass}, or null
//   currentCycle: the clue cycle now played
//   votes: votes shown against the seat
//   isMyTarget, canBeVoted, isCandidate, showsVoted: the vote marks
//   leftRoom, rightRoom: the space from the seat's centre to the sides of
//     what holds it; a label too wide for it moves sideways to stay inside
Item {
    id: view
    property var seat: ({})
    property real size: 54
    property bool isSpeaker: false
    property var endsAt
    property real total: 0
    property var clue: null
    property int currentCycle: 1
    property int votes: 0
    property bool isMyTarget: false
    property bool canBeVoted: false
    property bool isCandidate: false
    property bool showsVoted: false
    property real leftRoom: Infinity
    property real rightRoom: Infinity

    readonly property real touchRadius: size / 2 + 14
    readonly property real speakerScale: 1.08
    readonly property bool out: seat.alive === false
    readonly property string role: seat.role ?? ""
    readonly property var roleLook: IntruDraw.role(role)
    readonly property color red: Qt.rgba(1, 77 / 255, 109 / 255, 1)
    readonly property var look: IntruOnline.seat({
        isMe: seat.isMe === true, name: seat.name ?? "", alive: !out, role: role,
        isSpeaker: isSpeaker, isMyTarget: isMyTarget, isCandidate: isCandidate, votes: votes,
        hasClue: clue !== null && clue !== undefined, clueText: clue ? clue.text : "", cluePass: clue ? clue.pass : false
    })
    readonly property bool clueIsCurrent: !!clue && clue.cycle === currentCycle
    // The breathing of the speaker's halo and of the votable ring.
    property real glow: 0

    width: size
    height: size
    scale: isSpeaker ? speakerScale : 1
    Behavior on scale { Spring { response: 0.4; dampingFraction: 0.7 } }
    Accessible.role: canBeVoted ? Accessible.Button : Accessible.StaticText
    Accessible.name: look.spoken

    SequentialAnimation on glow {
        loops: Animation.Infinite
        NumberAnimation { to: 1; duration: 900; easing.type: Easing.InOutQuad }
        NumberAnimation { to: 0; duration: 900; easing.type: Easing.InOutQuad }
    }

    // The speaker's halo: a disc blurred once into a picture, which only
    // scales as it pulses (a live blur keeps offscreen layers for each seat).
    RoundedShadow {
        objectName: "speakerHalo"
        anchors.centerIn: parent
        width: view.size * 1.7
        height: width
        radius: width / 2
        sigma: 18
        color: Qt.rgba(VM.gamesAccent.r, VM.gamesAccent.g, VM.gamesAccent.b, 0.45)
        scale: 0.85 + 0.25 * view.glow
        opacity: view.isSpeaker ? 1 : 0
        visible: opacity > 0
        Behavior on opacity { NumberAnimation { duration: 250 } }
    }

    Avatar {
        anchors.centerIn: parent
        name: view.seat.isMe ? "Toi" : (view.seat.name ?? "")
        size: view.size
        opacity: view.out ? 0.38 : 1
        layer.enabled: view.out
        layer.effect: KitDesaturate { desaturation: 1 }
    }
    Rectangle {
        anchors.centerIn: parent
        width: view.size + 8
        height: width
        radius: width / 2
        color: "transparent"
        border.width: view.isMyTarget ? 3 : 2
        border.color: view.look.ring
    }
    DashedCircle {
        visible: view.canBeVoted && !view.isMyTarget
        anchors.centerIn: parent
        width: view.size + 16
        height: width
        lineWidth: 1.5
        dashes: [4, 4]
        color: Qt.rgba(view.red.r, view.red.g, view.red.b, 0.2 + 0.5 * view.glow)
    }
    IntruSeatArc {
        visible: view.endsAt !== undefined && view.endsAt !== null
        anchors.centerIn: parent
        width: view.size + 8
        height: width
        endsAt: view.endsAt
        total: view.total
    }
    SymbolImage {
        objectName: "targetMark"
        anchors.centerIn: parent
        name: "scope"
        size: view.size * 0.5
        font.weight: Font.Light
        color: Qt.rgba(1, 1, 1, 0.9)
        scale: view.isMyTarget ? 1 : 0.00001
        opacity: view.isMyTarget ? 1 : 0
        visible: opacity > 0
        Behavior on scale { Spring { response: 0.5; dampingFraction: 0.85 } }
        Behavior on opacity { Spring { response: 0.5; dampingFraction: 0.85 } }
        layer.enabled: view.isMyTarget
        layer.effect: KitShadow { color: view.red; sigma: 6 }
    }
    SymbolImage {
        visible: view.out
        anchors.centerIn: parent
        name: "xmark"
        size: view.size * 0.55
        font.weight: Font.Thin
        color: view.role.length > 0 ? view.roleLook.tint : "white"
        opacity: 0.85
    }

    Rectangle {
        objectName: "voteBadge"
        x: view.size - width + 8
        y: -6
        width: Math.max(22, count.implicitWidth + 10)
        height: 22
        radius: 11
        color: view.red
        border.width: 2
        border.color: VM.bg
        scale: view.votes >= 1 ? 1 : 0.00001
        opacity: view.votes >= 1 ? 1 : 0
        visible: opacity > 0
        Behavior on scale { Spring { response: 0.5; dampingFraction: 0.85 } }
        Behavior on opacity { Spring { response: 0.5; dampingFraction: 0.85 } }
        KitText {
            id: count
            anchors.centerIn: parent
            text: view.votes >= 1 ? String(view.votes) : ""
            font.pixelSize: 12
            font.weight: Font.ExtraBold
        }
    }
    Item {
        objectName: "votedMark"
        x: view.size - width + 4
        y: view.size - height + 4
        width: 20
        height: 20
        scale: view.showsVoted ? 1 : 0.00001
        opacity: view.showsVoted ? 1 : 0
        visible: opacity > 0
        Behavior on scale { Spring { response: 0.5; dampingFraction: 0.85 } }
        Behavior on opacity { Spring { response: 0.5; dampingFraction: 0.85 } }
        Rectangle {
            anchors.centerIn: parent
            width: 15
            height: 15
            radius: 7.5
            color: VM.bg
        }
        SymbolImage {
            anchors.centerIn: parent
            name: "checkmark.circle.fill"
            size: 17
            color: VM.jadeBright
        }
    }

    // How far a centred label `width` wide moves sideways to keep a margin
    // inside the room, measured at the speaker's size so that it stays put
    // as the seat grows and shrinks.
    function nudge(width) {
        const reach = width / 2 + 4
        return Math.max(0, reach - leftRoom / speakerScale) - Math.max(0, reach - rightRoom / speakerScale)
    }

    Column {
        id: labels
        x: (view.size - width) / 2
        y: view.size + 6
        width: 104
        spacing: 3
        Accessible.ignored: true

        KitText {
            objectName: "seatName"
            x: view.nudge(Math.min(contentWidth, width))
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: view.seat.isMe ? "Toi" : (view.seat.name ?? "")
            font.pixelSize: 12
            font.weight: view.seat.isMe ? Font.Bold : Font.DemiBold
            font.strikeout: view.out
            color: view.out ? VM.textTertiary : "white"
            maximumLineCount: 1
            elide: Text.ElideRight
        }
        IntruRoleChip {
            anchors.horizontalCenter: parent.horizontalCenter
            visible: view.out && view.role.length > 0
            role: view.role
        }
        IntruTypingDots {
            objectName: "typingDots"
            anchors.horizontalCenter: parent.horizontalCenter
            visible: !(view.out && view.role.length > 0) && view.isSpeaker && !view.clueIsCurrent
        }
        IntruClueBubble {
            anchors.horizontalCenter: parent.horizontalCenter
            visible: !(view.out && view.role.length > 0) && !(view.isSpeaker && !view.clueIsCurrent)
            clue: view.clue
            currentCycle: view.currentCycle
            nudge: view.nudge
        }
        KitText {
            visible: view.seat.gone === true
            anchors.horizontalCenter: parent.horizontalCenter
            text: "parti"
            font.pixelSize: 10
            color: VM.textTertiary
        }
    }
}

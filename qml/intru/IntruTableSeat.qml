import QtQuick
import Velmorra
import Velmorra.Shell
import Velmorra.Intru

// One seat of the table at its place on the ellipse: shaken by slaps, a tap
// votes or opens the reaction picker, a long press opens the picker.
Item {
    id: entry
    property IntruGameModel game
    // The seat's labels keep inside the table's sides.
    property real tableWidth: 0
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
    required property int shakes

    objectName: "intruSeat" + entry.seat
    x: px
    y: py
    width: 0
    height: 0
    transform: ShakeEffect { travel: 9; shakes: entry.shakes }

    IntruOnlineSeatView {
        x: -entry.size / 2
        y: -entry.size / 2
        seat: ({ index: entry.seat, name: entry.name, isMe: entry.isMe, alive: entry.alive, gone: entry.gone,
                 role: entry.role })
        size: entry.size
        isSpeaker: entry.isSpeaker
        endsAt: entry.endsAt
        total: entry.total
        clue: entry.hasClue ? entry.clue : null
        currentCycle: entry.currentCycle
        votes: entry.votes
        isMyTarget: entry.isMyTarget
        canBeVoted: entry.canBeVoted
        isCandidate: entry.isCandidate
        showsVoted: entry.showsVoted
        leftRoom: entry.px
        rightRoom: entry.tableWidth > 0 ? entry.tableWidth - entry.px : Infinity
    }

    Item {
        x: -entry.size / 2 - 14
        y: -entry.size / 2 - 14
        width: entry.size + 28
        height: entry.size + 28
        // The model tells the tap from the long press on its Clock.
        MouseArea {
            objectName: "intruSeatTouch" + entry.seat
            anchors.fill: parent
            onPressed: (mouse) => entry.game.pressSeat(entry.seat, Qt.point(mouse.x, mouse.y))
            onPositionChanged: (mouse) => entry.game.moveSeatPress(Qt.point(mouse.x, mouse.y))
            onReleased: entry.game.releaseSeat()
            onCanceled: entry.game.cancelSeatPress()
        }
    }
}

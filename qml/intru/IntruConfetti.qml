import QtQuick
import Velmorra
import Velmorra.Shell
import Velmorra.Intru

// A burst of 90 strips falling for 4 s each, placed on every frame from the
// time since it came on screen (the Clock's); it takes no touches and stays
// in place, empty, once the last strip is gone at 4.6 s. The strips are
// rectangles of their own: a canvas painted every frame made a new picture
// of its whole size each time.
//   colors: the strips' colours, piece i takes colour i modulo their number
Item {
    id: confetti
    property var colors: [VM.gamesAccent]
    readonly property var pieces: IntruDraw.confettiPieces()
    property date start: IntruViews.now()
    property bool falling: true
    // Where each strip is on this frame: one entry per piece, empty while it
    // is not in flight.
    property var placed: []

    enabled: false

    function place() {
        const elapsed = IntruViews.secondsSince(confetti.start);
        confetti.placed = IntruDraw.confettiFrame(confetti.pieces, elapsed, confetti.width, confetti.height,
                                                 confetti.colors.length);
        if (elapsed >= 4.6)
            confetti.falling = false;
    }

    Repeater {
        model: confetti.pieces.length
        Rectangle {
            objectName: "confettiStrip"
            required property int index
            readonly property var draw: confetti.placed[index]
            readonly property bool inFlight: draw !== undefined && draw.length === 6
            visible: inFlight
            antialiasing: true
            width: inFlight ? draw[4] : 0
            height: width / 2
            x: inFlight ? draw[0] - width / 2 : 0
            y: inFlight ? draw[1] - height / 2 : 0
            rotation: inFlight ? draw[2] * 180 / Math.PI : 0
            opacity: inFlight ? draw[3] : 0
            color: inFlight ? confetti.colors[draw[5]] : "transparent"
        }
    }
    FrameAnimation {
        running: confetti.falling && confetti.visible
        onTriggered: confetti.place()
    }
}

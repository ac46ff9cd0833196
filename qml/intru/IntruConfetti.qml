import QtQuick
import Velmorra
import Velmorra.Shell
import Velmorra.Intru

// A burst of 90 strips falling for 4 s each, drawn into one canvas from the
// time since it came on screen (the Clock's); it takes no touches and stays
// in place, empty, once the last strip is gone at 4.6 s.
//   colors: the strips' colours, piece i takes colour i modulo their number
Item {
    id: confetti
    property var colors: [VM.gamesAccent]
    readonly property var pieces: IntruDraw.confettiPieces()
    property date start: IntruViews.now()
    property bool falling: true

    enabled: false

    Canvas {
        id: canvas
        anchors.fill: parent
        onPaint: {
            const ctx = getContext("2d");
            ctx.reset();
            const elapsed = IntruViews.secondsSince(confetti.start);
            const frame = IntruDraw.confettiFrame(confetti.pieces, elapsed, width, height, confetti.colors.length);
            for (const p of frame) {
                ctx.save();
                ctx.translate(p[0], p[1]);
                ctx.rotate(p[2]);
                ctx.globalAlpha = p[3];
                ctx.fillStyle = confetti.colors[p[5]];
                ctx.fillRect(-p[4] / 2, -p[4] / 4, p[4], p[4] / 2);
                ctx.restore();
            }
            if (elapsed >= 4.6)
                confetti.falling = false;
        }
    }
    FrameAnimation {
        running: confetti.falling && confetti.visible
        onTriggered: canvas.requestPaint()
    }
}

import QtQuick
import Velmorra
import Velmorra.Shell
import Velmorra.Intru

// A vote drawn as a curved arrow from the voter's seat to the target's; it
// draws itself in once and lets taps through to the seats beneath.
Item {
    id: view
    property point from
    property point to
    property color tint: VM.gamesAccent
    property bool mine: false
    property real drawn: 0

    readonly property var arrow: IntruDraw.voteArrow(from, to, 30)
    enabled: false

    NumberAnimation on drawn { from: 0; to: 1; duration: 450; easing.type: Easing.OutCubic }

    Canvas {
        id: canvas
        anchors.fill: parent
        onPaint: {
            const ctx = getContext("2d");
            ctx.reset();
            const a = view.arrow;
            // The body as a polyline along the curve, then the head's two
            // barbs: trimming walks their whole length in drawing order.
            const points = [];
            for (let i = 0; i <= 40; ++i) {
                const t = i / 40, u = 1 - t;
                points.push(Qt.point(u * u * a.start.x + 2 * u * t * a.control.x + t * t * a.end.x,
                                     u * u * a.start.y + 2 * u * t * a.control.y + t * t * a.end.y));
            }
            const runs = [points, [a.barbLeft, a.end, a.barbRight]];
            let total = 0;
            for (const run of runs)
                for (let i = 1; i < run.length; ++i)
                    total += Math.hypot(run[i].x - run[i - 1].x, run[i].y - run[i - 1].y);
            let budget = total * view.drawn;
            ctx.strokeStyle = Qt.rgba(view.tint.r, view.tint.g, view.tint.b, view.mine ? 1 : 0.75);
            ctx.lineWidth = view.mine ? 3 : 2;
            ctx.lineCap = "round";
            ctx.lineJoin = "round";
            ctx.beginPath();
            for (const run of runs) {
                if (budget <= 0)
                    break;
                ctx.moveTo(run[0].x, run[0].y);
                for (let i = 1; i < run.length && budget > 0; ++i) {
                    const step = Math.hypot(run[i].x - run[i - 1].x, run[i].y - run[i - 1].y);
                    const f = step > 0 ? Math.min(1, budget / step) : 1;
                    ctx.lineTo(run[i - 1].x + (run[i].x - run[i - 1].x) * f,
                               run[i - 1].y + (run[i].y - run[i - 1].y) * f);
                    budget -= step;
                }
            }
            ctx.stroke();
        }
    }
    onDrawnChanged: canvas.requestPaint()
    onArrowChanged: canvas.requestPaint()

    layer.enabled: true
    layer.effect: KitShadow {
        color: Qt.rgba(view.tint.r, view.tint.g, view.tint.b, 0.7)
        sigma: view.mine ? 6 : 3
    }
}

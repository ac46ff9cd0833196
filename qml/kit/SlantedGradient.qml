import QtQuick

// A linear gradient of `stops` ([position, colour] pairs) from `start` to
// `end` (the item's coordinates), even beyond them, clipped to the item,
// measured as Qt5Compat's LinearGradient measures it: along the direction
// from start to end, in the item's unit square, so that on an oblong item
// the lines of one colour lean with its shape. It is a turned Rectangle's
// own gradient, so it draws with the scene's plain colour shader rather
// than a shader of its own.
Item {
    id: slanted
    property point start: Qt.point(0, 0)
    property point end: Qt.point(0, height)
    property var stops: []

    readonly property real w: Math.max(0.001, width)
    readonly property real h: Math.max(0.001, height)
    readonly property real dx: end.x - start.x
    readonly property real dy: end.y - start.y
    readonly property real length: Math.max(1e-9, Math.hypot(dx, dy))
    readonly property real unitLength: Math.max(1e-9, Math.hypot(dx / w, dy / h))
    // The gradient's rate of change, per point along x and along y.
    readonly property real gx: dx / length / (w * unitLength)
    readonly property real gy: dy / length / (h * unitLength)
    // How far the gradient runs, in points, and its direction.
    readonly property real span: 1 / Math.max(1e-9, Math.hypot(gx, gy))
    readonly property real angle: Math.atan2(gy, gx)
    // How far the Rectangle runs past both ends and to both sides: enough to
    // cover the item whatever the direction.
    readonly property real pad: Math.hypot(width, height) + Math.hypot(start.x, start.y)

    clip: true

    Rectangle {
        x: slanted.start.x + Math.cos(slanted.angle) * slanted.span / 2 - width / 2
        y: slanted.start.y + Math.sin(slanted.angle) * slanted.span / 2 - height / 2
        width: 2 * slanted.pad
        height: slanted.span + 2 * slanted.pad
        // Its top-to-bottom gradient turned to run the gradient's way.
        rotation: slanted.angle * 180 / Math.PI - 90
        gradient: Gradient { id: turned }
    }
    Component { id: stopComponent; GradientStop {} }

    // The turned Rectangle's stops: their positions follow the item's size,
    // and they are made again, and the old ones let go, only when `stops`
    // change.
    function makeStops() {
        const old = []
        for (let i = 0; i < turned.stops.length; ++i)
            old.push(turned.stops[i])
        turned.stops = stops.map(s => {
            const stop = stopComponent.createObject(slanted, { color: s[1] })
            stop.position = Qt.binding(() => (slanted.pad + s[0] * slanted.span) / (slanted.span + 2 * slanted.pad))
            return stop
        })
        old.forEach(stop => stop.destroy())
    }
    onStopsChanged: makeStops()
}

import QtQuick
import Velmorra
import QtQuick.Shapes

// A radial gradient centred at a unit point of the item, from radius 0 to
// `radius` points. `stops` is a list of [position, colour, opacity].
Shape {
    id: glow
    property real centerX: 0.5
    property real centerY: 0.5
    property real radius: 400
    property var stops: []

    ShapePath {
        strokeWidth: -1
        fillGradient: RadialGradient {
            id: gradient
            centerX: glow.centerX * glow.width
            centerY: glow.centerY * glow.height
            focalX: centerX
            focalY: centerY
            centerRadius: glow.radius
            focalRadius: 0
        }
        startX: 0; startY: 0
        PathLine { x: glow.width; y: 0 }
        PathLine { x: glow.width; y: glow.height }
        PathLine { x: 0; y: glow.height }
        PathLine { x: 0; y: 0 }
    }
    Component { id: stopComponent; GradientStop {} }

    // The gradient's stops, made again when `stops` change; the old ones are
    // let go.
    function makeStops() {
        const old = []
        for (let i = 0; i < gradient.stops.length; ++i)
            old.push(gradient.stops[i])
        gradient.stops = stops.map(s => stopComponent.createObject(glow, {
            position: s[0], color: Qt.rgba(s[1].r, s[1].g, s[1].b, s[2])
        }))
        old.forEach(stop => stop.destroy())
    }
    onStopsChanged: makeStops()
}

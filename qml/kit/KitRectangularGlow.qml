import QtQuick

// A glow around the item's rectangle, `glowRadius` wide beyond its edges,
// in `color`; `spread` (0 to 1) moves where the glow is strongest outwards
// and `cornerRadius` rounds its corners. Drawn by one shader from the
// distance to the edges, with no source and no layer.
Item {
    id: glow
    property real glowRadius: 0
    property real spread: 0
    property color color: "white"
    property real cornerRadius: glowRadius

    ShaderEffect {
        x: (glow.width - width) / 2
        y: (glow.height - height) / 2
        width: glow.width + 2 * glow.glowRadius + 2 * corner
        height: glow.height + 2 * glow.glowRadius + 2 * corner
        readonly property real corner: Math.max(0, Math.min(glow.cornerRadius,
                                                             Math.min(glow.width, glow.height) / 2 + glow.glowRadius))
        readonly property real inverseSpread: 1 - glow.spread
        readonly property real fadeX: (inverseSpread * inverseSpread * glow.glowRadius + 2 * corner) / width
        property color color: glow.color
        property vector2d relativeSize: Qt.vector2d(fadeX, fadeX * width / height)
        property real spread: glow.spread / 2
        fragmentShader: "qrc:/qt/qml/Velmorra/kit/shaders/rectangularglow.frag.qsb"
    }
}

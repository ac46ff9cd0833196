import QtQuick

// The border of a rounded rectangle of `radius` and the item's size,
// `border` wide inside its edge, shaded from `startColor` at `start` to
// `endColor` at `end` (the item's coordinates). Drawn by one shader, with no
// offscreen copy of the outline.
ShaderEffect {
    property real radius: 0
    property real border: 1
    // Whole device pixels, as a Rectangle's border is drawn.
    readonly property real borderWidth: Math.round(border * Screen.devicePixelRatio) / Screen.devicePixelRatio
    property point start: Qt.point(0, 0)
    property point end: Qt.point(width, height)
    property color startColor: "white"
    property color endColor: "white"
    readonly property size size: Qt.size(width, height)
    fragmentShader: "qrc:/qt/qml/Velmorra/kit/shaders/roundedborder.frag.qsb"
}

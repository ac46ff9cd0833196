import QtQuick

// A layer's effect that cuts the layer to a rounded rectangle of `radius`
// and draws a border `border` wide inside its edge, shaded from
// `startColor` at `start` to `endColor` at `end` (the item's coordinates);
// RoundedClip puts its content in such a layer. The corners and the border
// are worked out in one shader: a mask would keep an offscreen copy of its
// shape as long as it is shown.
ShaderEffect {
    property variant source
    property real radius: 0
    property real border: 0
    // Whole device pixels, as a Rectangle's border is drawn.
    readonly property real borderWidth: Math.round(border * Screen.devicePixelRatio) / Screen.devicePixelRatio
    property point start: Qt.point(0, 0)
    property point end: Qt.point(width, height)
    property color startColor: "white"
    property color endColor: "white"
    readonly property size size: Qt.size(width, height)
    fragmentShader: "qrc:/qt/qml/Velmorra/kit/shaders/roundedcut.frag.qsb"
}

import QtQuick

// A layer's effect that cuts the layer to a rounded rectangle of `radius`;
// RoundedClip puts its content in such a layer. The corners are worked out
// in the shader: a mask would keep an offscreen copy of its shape as long as
// it is shown.
ShaderEffect {
    property variant source
    property real radius: 0
    readonly property size size: Qt.size(width, height)
    fragmentShader: "qrc:/qt/qml/Velmorra/kit/shaders/roundedcut.frag.qsb"
}

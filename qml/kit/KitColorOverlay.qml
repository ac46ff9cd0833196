import QtQuick

// `source` with its colours moved towards `color` by the colour's alpha,
// its own alpha kept: at full alpha the source's shape in `color`.
ShaderEffect {
    id: overlay
    property variant source
    property color color: "transparent"

    EffectInput {
        id: input
        input: overlay.source
    }
    property variant sourceTexture: input.output
    fragmentShader: "qrc:/qt/qml/Velmorra/kit/shaders/coloroverlay.frag.qsb"
}

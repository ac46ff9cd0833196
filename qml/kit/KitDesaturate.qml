import QtQuick

// `source` moved towards grey by `desaturation` (0 as it is, 1 grey).
ShaderEffect {
    id: desaturate
    property variant source
    property real desaturation: 0

    EffectInput {
        id: input
        input: desaturate.source
    }
    property variant sourceTexture: input.output
    fragmentShader: "qrc:/qt/qml/Velmorra/kit/shaders/desaturate.frag.qsb"
}

import QtQuick

// `source` as opaque as `maskSource` is, both stretched over the item.
ShaderEffect {
    id: mask
    property variant source
    property variant maskSource

    EffectInput {
        id: sourceInput
        input: mask.source
    }
    EffectInput {
        id: maskInput
        input: mask.maskSource
    }
    // The shader samples these; the two above only choose them.
    property variant sourceTexture: sourceInput.output
    property variant maskTexture: maskInput.output
    fragmentShader: "qrc:/qt/qml/Velmorra/kit/shaders/opacitymask.frag.qsb"
}

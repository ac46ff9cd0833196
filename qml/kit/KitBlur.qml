import QtQuick
import Velmorra

// A Gaussian blur of `source` whose `sigma` is the designs' blur radius:
// the Gaussian's standard deviation in points (Blur). Drawn in two passes,
// across into a layer and then down, each by the kernel's shader
// (shaders/blur.glsl); `maximumSigma` sizes the kernel, so that an animated
// sigma only spreads the taps. With `transparentBorder` the blur spreads
// beyond the item by its reach, over transparency; without it the edge
// pixels of the source stretch outwards.
Item {
    id: blur
    property variant source
    property real sigma: 0
    // The largest sigma an animated blur reaches: the kernel is sized for it.
    property real maximumSigma: sigma
    property bool transparentBorder: false

    readonly property int taps: Blur.taps(maximumSigma)
    readonly property real border: transparentBorder ? Blur.reach(sigma) : 0
    readonly property real tapSpacing: Blur.reach(sigma) / taps
    readonly property url shader: "qrc:/qt/qml/Velmorra/kit/shaders/blur" + taps + ".frag.qsb"

    EffectInput {
        id: input
        input: blur.source
        linear: true
        area: blur.transparentBorder ? Qt.rect(-blur.border, 0, blur.width + 2 * blur.border, blur.height)
                                     : Qt.rect(0, 0, 0, 0)
    }
    ShaderEffect {
        id: across
        visible: false
        width: blur.width + 2 * blur.border
        height: blur.height
        blending: false
        layer.enabled: true
        layer.smooth: true
        layer.sourceRect: blur.transparentBorder ? Qt.rect(0, -blur.border, width, blur.height + 2 * blur.border)
                                                 : Qt.rect(0, 0, 0, 0)
        property variant source: input.output
        property vector2d tapStep: Qt.vector2d(blur.tapSpacing / width, 0)
        fragmentShader: blur.shader
    }
    ShaderEffect {
        x: -blur.border
        y: -blur.border
        width: blur.width + 2 * blur.border
        height: blur.height + 2 * blur.border
        property variant source: across
        property vector2d tapStep: Qt.vector2d(0, blur.tapSpacing / height)
        fragmentShader: blur.shader
    }
}

import QtQuick
import Velmorra

// The shadow or glow of `source`'s shape in `color`, a Gaussian of `sigma`
// (the designs' shadow radius, in points: Blur) moved by the offsets, with
// the source drawn over it. Works as a layer's effect and beside an item.
// A rounded rectangle's shadow is cheaper as a RoundedShadow: this one keeps
// live layers for as long as it is shown.
Item {
    id: shadow
    property variant source
    property real sigma: 0
    property color color: "black"
    property real horizontalOffset: 0
    property real verticalOffset: 0

    readonly property real pad: Math.ceil(Blur.reach(sigma))

    // The source's shape in the shadow's colour, with room around it for
    // the blur to spread into.
    Item {
        id: shape
        visible: false
        x: -shadow.pad
        y: -shadow.pad
        width: shadow.width + 2 * shadow.pad
        height: shadow.height + 2 * shadow.pad
        KitColorOverlay {
            x: shadow.pad
            y: shadow.pad
            width: shadow.width
            height: shadow.height
            source: shadow.source
            color: Qt.rgba(shadow.color.r, shadow.color.g, shadow.color.b, 1)
        }
    }
    // The shape drawn with about one pixel per tap of the blur: the kernel
    // then samples it as a smooth ramp, where a sharp edge sampled by taps
    // several points apart would show as stripes.
    ShaderEffectSource {
        id: shapeTexture
        readonly property real step: Math.max(1, Blur.reach(shadow.sigma) / Blur.taps(shadow.sigma))
        visible: false
        sourceItem: shape
        textureSize: Qt.size(Math.ceil(shape.width / step), Math.ceil(shape.height / step))
        smooth: true
    }
    KitBlur {
        id: blur
        x: shape.x + shadow.horizontalOffset
        y: shape.y + shadow.verticalOffset
        width: shape.width
        height: shape.height
        source: shapeTexture
        sigma: shadow.sigma
        opacity: shadow.color.a
    }
    KitColorOverlay {
        anchors.fill: parent
        source: shadow.source
        color: "transparent"
    }
}

import QtQuick
import Velmorra
import Velmorra.Shell
import Velmorra.Uno

// The four-colour disc of the wild cards: a soft shadow, the colour sectors
// cut to the disc picture, and a light-and-shade pass over the land picture,
// so the disc reads as a small globe. `size` is its diameter. One shader
// draws it all from the two pictures: masks and a blur would draw the parts
// into offscreen layers, four a disc, held while it shows.
Item {
    id: wheel
    property real size: 40

    readonly property var stops: UnoCards.wheelStops
    readonly property size maskSize: Qt.size(Math.max(16, Math.ceil(size * 2)), Math.max(16, Math.ceil(size * 2)))

    width: size
    height: size
    Accessible.ignored: true

    Image {
        id: discPicture
        source: Art.url("GlobeDisc")
        sourceSize: wheel.maskSize
        visible: false
    }
    Image {
        id: landPicture
        source: Art.url("GlobeLand")
        sourceSize: wheel.maskSize
        visible: false
    }
    ShaderEffect {
        readonly property real size: wheel.size
        // The shadow's blur, a Gaussian of `sigma`, reaches three of them.
        readonly property real sigma: wheel.size * 0.08
        readonly property real shadowDrop: wheel.size * 0.05
        readonly property real pad: Math.ceil(shadowDrop + Blur.reach(sigma))
        // Each colour mixes with its neighbours over the ends of its quarter.
        readonly property real blend: wheel.stops[1].position
        readonly property color seam: wheel.stops[0].color
        readonly property color jade: wheel.stops[1].color
        readonly property color violet: wheel.stops[3].color
        readonly property color coral: wheel.stops[5].color
        readonly property color gold: wheel.stops[7].color
        readonly property variant disc: discPicture
        readonly property variant land: landPicture
        x: -pad
        y: -pad
        width: wheel.size + 2 * pad
        height: wheel.size + 2 * pad
        fragmentShader: "qrc:/qt/qml/Velmorra/uno/shaders/colorwheel.frag.qsb"
    }
}

import QtQuick
import QtQuick.Shapes
import Qt5Compat.GraphicalEffects as GE
import Velmorra
import Velmorra.Uno

// The four-colour disc of the wild cards: a soft shadow, the colour sectors
// cut to the disc picture, and a light-and-shade pass over the land picture,
// so the disc reads as a small globe. `size` is its diameter.
Item {
    id: wheel
    property real size: 40

    readonly property var stops: UnoCards.wheelStops
    readonly property size maskSize: Qt.size(Math.max(16, Math.ceil(size * 2)), Math.max(16, Math.ceil(size * 2)))

    width: size
    height: size
    Accessible.ignored: true

    Rectangle {
        id: shadowDisc
        width: wheel.size
        height: wheel.size
        radius: width / 2
        color: Qt.rgba(0, 0, 0, 0.35)
        visible: false
    }
    KitBlur {
        y: wheel.size * 0.05
        width: wheel.size
        height: wheel.size
        source: shadowDisc
        sigma: wheel.size * 0.08
        transparentBorder: true
    }

    Item {
        id: sectors
        anchors.fill: parent
        visible: false
        Shape {
            anchors.fill: parent
            // The gradient turns anticlockwise; mirrored top to bottom it turns
            // clockwise from three o'clock.
            transform: Scale { origin.y: wheel.size / 2; yScale: -1 }
            ShapePath {
                strokeWidth: -1
                fillGradient: ConicalGradient {
                    centerX: wheel.size / 2
                    centerY: wheel.size / 2
                    angle: 0
                    GradientStop { position: wheel.stops[0].position; color: wheel.stops[0].color }
                    GradientStop { position: wheel.stops[1].position; color: wheel.stops[1].color }
                    GradientStop { position: wheel.stops[2].position; color: wheel.stops[2].color }
                    GradientStop { position: wheel.stops[3].position; color: wheel.stops[3].color }
                    GradientStop { position: wheel.stops[4].position; color: wheel.stops[4].color }
                    GradientStop { position: wheel.stops[5].position; color: wheel.stops[5].color }
                    GradientStop { position: wheel.stops[6].position; color: wheel.stops[6].color }
                    GradientStop { position: wheel.stops[7].position; color: wheel.stops[7].color }
                    GradientStop { position: wheel.stops[8].position; color: wheel.stops[8].color }
                    GradientStop { position: wheel.stops[9].position; color: wheel.stops[9].color }
                }
                startX: 0; startY: 0
                PathLine { x: wheel.size; y: 0 }
                PathLine { x: wheel.size; y: wheel.size }
                PathLine { x: 0; y: wheel.size }
                PathLine { x: 0; y: 0 }
            }
        }
    }
    Image {
        id: disc
        anchors.fill: parent
        source: "qrc:/velmorra/images/GlobeDisc.svg"
        sourceSize: wheel.maskSize
        fillMode: Image.PreserveAspectFit
        visible: false
    }
    GE.OpacityMask {
        anchors.fill: parent
        source: sectors
        maskSource: disc
    }

    RadialGlow {
        id: shading
        anchors.fill: parent
        visible: false
        centerX: 0.32
        centerY: 0.26
        radius: wheel.size * 0.85
        stops: [[0, Qt.rgba(1, 1, 1, 1), 0.3], [0.5, Qt.rgba(1, 1, 1, 1), 0], [1, Qt.rgba(0, 0, 0, 1), 0.22]]
    }
    Image {
        id: land
        anchors.fill: parent
        source: "qrc:/velmorra/images/GlobeLand.svg"
        sourceSize: wheel.maskSize
        fillMode: Image.PreserveAspectFit
        visible: false
    }
    GE.OpacityMask {
        anchors.fill: parent
        source: shading
        maskSource: land
        opacity: 0.88
    }
}

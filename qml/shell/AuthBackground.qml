import QtQuick
import Velmorra
import Velmorra.Shell

// The signed-out side's backdrop: the hero picture faded out at its edges
// and a jade glow; behind the forms it dims and blurs.
Rectangle {
    id: background
    property bool dimmed: false

    color: VM.bg

    Item {
        id: hero
        x: (parent.width - width) / 2
        y: 78
        width: parent.width * 0.94
        height: picture.paintedHeight
        opacity: background.dimmed ? 0.18 : 1
        Behavior on opacity { NumberAnimation { duration: 400; easing.type: Easing.InOutQuad } }

        Image {
            id: picture
            width: parent.width
            source: Art.url("authHero")
            sourceSize.width: 800
            fillMode: Image.PreserveAspectFit
            visible: false
        }
        Canvas {
            id: mask
            anchors.fill: parent
            visible: false
            onWidthChanged: requestPaint()
            onHeightChanged: requestPaint()
            onPaint: {
                const ctx = getContext("2d")
                ctx.reset()
                const fill = (a, b, horizontal) => {
                    const g = horizontal ? ctx.createLinearGradient(0, 0, width, 0)
                                         : ctx.createLinearGradient(0, 0, 0, height)
                    for (const s of FadeStops.gradient(a, b))
                        g.addColorStop(s.position, Qt.rgba(0, 0, 0, s.alpha))
                    ctx.fillStyle = g
                    ctx.fillRect(0, 0, width, height)
                }
                fill(0.2, 0.8, true)
                ctx.globalCompositeOperation = "destination-in"
                fill(0.12, 0.58, false)
            }
        }
        KitOpacityMask {
            id: masked
            anchors.fill: parent
            source: picture
            maskSource: mask
            visible: blur.sigma === 0
        }
        KitBlur {
            id: blur
            anchors.fill: parent
            source: masked
            sigma: background.dimmed ? 16 : 0
            maximumSigma: 16
            visible: sigma > 0
            Behavior on sigma { NumberAnimation { duration: 400; easing.type: Easing.InOutQuad } }
        }
    }

    RadialGlow {
        anchors.fill: parent
        centerX: 0.5
        centerY: 0.1
        radius: 420
        opacity: background.dimmed ? 0.1 / 0.16 : 1
        Behavior on opacity { NumberAnimation { duration: 400; easing.type: Easing.InOutQuad } }
        stops: [[0, VM.jade, 0.16], [1, VM.jade, 0]]
    }
}

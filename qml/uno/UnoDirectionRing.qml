import QtQuick
import QtQuick.Shapes
import Velmorra
import Velmorra.Shell
import Velmorra.Uno

// The faint ellipse around the piles with four chevrons running along it
// in the direction of play. The ellipse is drawn once; every frame only
// moves and turns the chevrons, from the screen model's pure pose.
Item {
    id: ring
    property UnoGameModel game
    Accessible.ignored: true

    // Mirrored for the other direction: the ring narrows and opens again.
    transform: Scale {
        origin.x: ring.width / 2
        xScale: ring.game.engine.direction < 0 ? -1 : 1
        Behavior on xScale { NumberAnimation { duration: 600; easing.type: Easing.InOutQuad } }
    }

    Shape {
        anchors.fill: parent
        ShapePath {
            strokeColor: Qt.rgba(1, 1, 1, 0.06)
            strokeWidth: 1
            fillColor: "transparent"
            PathAngleArc {
                centerX: ring.width / 2
                centerY: ring.height / 2
                radiusX: ring.width / 2
                radiusY: ring.height / 2
                startAngle: 0
                sweepAngle: 360
            }
        }
    }

    Repeater {
        id: chevrons
        model: 4
        delegate: SymbolImage {
            name: "chevron.right"
            size: 11
            font.weight: Font.Bold
            opacity: 0.22
        }
    }

    FrameAnimation {
        running: ring.visible && ring.width > 0
        onTriggered: {
            const poses = ring.game.ringChevrons(Qt.size(ring.width, ring.height))
            for (let i = 0; i < 4; ++i) {
                const chevron = chevrons.itemAt(i)
                if (!chevron)
                    continue
                chevron.x = poses[i].x - chevron.width / 2
                chevron.y = poses[i].y - chevron.height / 2
                chevron.rotation = poses[i].angle
            }
        }
    }
}

import QtQuick
import Velmorra
import Velmorra.Shell
import Velmorra.Hub

// The square tile of a game cover: `background`, then the content (the
// default children), then a light sheen, cut to rounded corners, outlined
// with a fading border and lifted by a drop shadow. Covers never change,
// so the whole tile, shadow included, is drawn once into a layer of its
// display size: scrolling a shelf moves the picture, it redraws nothing.
Item {
    id: tile
    property real size: 90
    property alias background: backdrop.data
    default property alias content: stage.data

    readonly property var metrics: Covers.metrics(size)
    readonly property real shadowReach: size * 0.12 * 2 + size * 0.06

    width: size
    height: size
    Accessible.ignored: true

    Item {
        objectName: "drawnLayer"
        x: -tile.shadowReach
        y: -tile.shadowReach
        width: tile.size + 2 * tile.shadowReach
        height: tile.size + 2 * tile.shadowReach
        layer.enabled: true
        layer.smooth: true

        Item {
            x: tile.shadowReach
            y: tile.shadowReach
            width: tile.size
            height: tile.size

            RoundedShadow {
                objectName: "tileShadow"
                anchors.fill: parent
                radius: tile.size * 0.3
                color: Qt.rgba(0, 0, 0, tile.metrics.shadowOpacity)
                sigma: tile.size * 0.12
                verticalOffset: tile.size * 0.06
            }
            Rectangle {
                anchors.fill: parent
                radius: tile.size * 0.3
                color: "black"
            }

            RoundedClip {
                objectName: "tileBorder"
                anchors.fill: parent
                radius: tile.size * 0.3
                border: tile.metrics.tileBorder
                borderStartColor: Qt.rgba(1, 1, 1, 0.34)
                borderEndColor: Qt.rgba(1, 1, 1, 0.07)
                Item {
                    id: backdrop
                    anchors.fill: parent
                }
                Item {
                    id: stage
                    anchors.fill: parent
                }
                SlantedGradient {
                    anchors.fill: parent
                    start: Qt.point(0, 0)
                    end: Qt.point(width / 2, height / 2)
                    stops: [
                        [0, Qt.rgba(1, 1, 1, 0.16)],
                        [1, Qt.rgba(1, 1, 1, 0)]
                    ]
                }
            }
        }
    }
}

import QtQuick
import Qt5Compat.GraphicalEffects as GE
import Velmorra
import Velmorra.Hub

// The square tile of a game cover: the `drawing` (the default child: its
// background first, then its content, filling the tile), then a light
// sheen, cut to rounded corners, outlined with a fading border and lifted by
// a drop shadow. Covers never change: the tile, shadow included, is drawn
// once per kind and size into a kept picture.
Item {
    id: tile
    property real size: 90
    // What the drawing shows, the same at every use: pictures are shared by
    // the covers of one kind, size and pixel ratio.
    property string kind
    default property Component drawing

    readonly property var metrics: Covers.metrics(size)
    readonly property real shadowReach: size * 0.12 * 2 + size * 0.06

    width: size
    height: size
    Accessible.ignored: true

    KeptDrawing {
        x: -tile.shadowReach
        y: -tile.shadowReach
        width: tile.size + 2 * tile.shadowReach
        height: width
        key: tile.kind + "/" + tile.size

        Item {
            objectName: "drawnLayer"
            layer.enabled: true
            layer.smooth: true

            Item {
                x: tile.shadowReach
                y: tile.shadowReach
                width: tile.size
                height: tile.size

                Rectangle {
                    id: silhouette
                    anchors.fill: parent
                    radius: tile.size * 0.3
                    color: "black"
                    visible: false
                }
                KitShadow {
                    objectName: "tileShadow"
                    anchors.fill: parent
                    source: silhouette
                    color: Qt.rgba(0, 0, 0, tile.metrics.shadowOpacity)
                    sigma: tile.size * 0.12
                    verticalOffset: tile.size * 0.06
                }

                Item {
                    id: body
                    anchors.fill: parent
                    layer.enabled: true
                    layer.effect: GE.OpacityMask { maskSource: shape }
                    Loader {
                        anchors.fill: parent
                        sourceComponent: tile.drawing
                    }
                    GE.LinearGradient {
                        anchors.fill: parent
                        start: Qt.point(0, 0)
                        end: Qt.point(width / 2, height / 2)
                        gradient: Gradient {
                            GradientStop { position: 0; color: Qt.rgba(1, 1, 1, 0.16) }
                            GradientStop { position: 1; color: Qt.rgba(1, 1, 1, 0) }
                        }
                    }
                }
                Rectangle {
                    id: shape
                    anchors.fill: parent
                    radius: tile.size * 0.3
                    visible: false
                }

                Rectangle {
                    id: ring
                    objectName: "tileBorder"
                    anchors.fill: parent
                    radius: tile.size * 0.3
                    color: "transparent"
                    border.width: tile.metrics.tileBorder
                    border.color: "white"
                    visible: false
                }
                GE.LinearGradient {
                    anchors.fill: parent
                    source: ring
                    start: Qt.point(0, 0)
                    end: Qt.point(width, height)
                    gradient: Gradient {
                        GradientStop { position: 0; color: Qt.rgba(1, 1, 1, 0.34) }
                        GradientStop { position: 1; color: Qt.rgba(1, 1, 1, 0.07) }
                    }
                }
            }
        }
    }
}

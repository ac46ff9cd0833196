import QtQuick
import QtQuick.Shapes
import Velmorra
import Velmorra.Shell

// The back of every card: a dark ground with faint diagonal hatching, an
// accent inner frame and the glowing globe emblem, cut to the card's
// rounded shape. `look` gives the hatching step and the frame's width.
Item {
    id: back
    property var look
    readonly property real w: width

    height: width * 1.5

    RoundedClip {
        anchors.fill: parent
        radius: back.w * 0.13

        Rectangle {
            anchors.fill: parent
            gradient: Gradient {
                GradientStop { position: 0; color: "#1D2321" }
                GradientStop { position: 1; color: "#060908" }
            }
        }
        Shape {
            id: hatching
            objectName: "hatching"
            anchors.fill: parent
            // One line from (x, H) to (x + H, 0) every `hatchStep`, from
            // x = -H while x < W.
            readonly property var lines: {
                const list = []
                const h = back.height
                const step = back.look.hatchStep
                for (let x = -h; x < back.width; x += step)
                    list.push([Qt.point(x, h), Qt.point(x + h, 0)])
                return list
            }
            ShapePath {
                strokeColor: Qt.rgba(1, 1, 1, 0.035)
                strokeWidth: 0.6
                fillColor: "transparent"
                PathMultiline { paths: hatching.lines }
            }
        }
        Rectangle {
            anchors.fill: parent
            anchors.margins: back.w * 0.07
            radius: back.w * 0.091
            color: "transparent"
            border.width: back.look.backFrameWidth
            border.color: Qt.rgba(VM.gamesAccent.r, VM.gamesAccent.g, VM.gamesAccent.b, 0.3)
        }
        Image {
            id: emblem
            anchors.centerIn: parent
            width: back.w * 0.46
            height: width
            source: Art.url("GlobeCoral")
            sourceSize: Qt.size(Math.ceil(width * 2), Math.ceil(width * 2))
            fillMode: Image.PreserveAspectFit
            visible: false
        }
        KitShadow {
            anchors.fill: emblem
            source: emblem
            color: Qt.rgba(VM.gamesAccent.r, VM.gamesAccent.g, VM.gamesAccent.b, 0.45)
            sigma: back.w * 0.1
        }
    }
    Rectangle {
        anchors.fill: parent
        radius: back.w * 0.13
        color: "transparent"
        border.width: 0.7
        border.color: Qt.rgba(1, 1, 1, 0.14)
    }
}

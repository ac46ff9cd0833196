import QtQuick
import Velmorra
import Velmorra.Uno

// The face of a card: its colour (or the dark ground of the cards without
// colour, with a glow), an inner frame, a gloss, the middle mark and the
// two corner marks, cut to the card's rounded shape. `look` is the card's
// UnoCardLook.
Item {
    id: face
    property var look
    readonly property real w: width

    height: width * 1.5

    RoundedClip {
        anchors.fill: parent
        radius: face.w * 0.13

        SlantedGradient {
            anchors.fill: parent
            start: Qt.point(0, 0)
            end: Qt.point(width, height)
            stops: [
                [0, face.look.top],
                [1, face.look.bottom]
            ]
        }
        RadialGlow {
            anchors.fill: parent
            visible: face.look.glow
            radius: face.w * 0.6
            stops: [[0, Qt.rgba(1, 1, 1, 1), 0.1], [1, Qt.rgba(1, 1, 1, 1), 0]]
        }
        Rectangle {
            objectName: "innerFrame"
            anchors.fill: parent
            anchors.margins: face.w * 0.07
            radius: face.w * 0.091
            color: "transparent"
            border.width: face.look.innerFrameWidth
            border.color: Qt.rgba(1, 1, 1, face.look.innerFrameOpacity)
        }
        SlantedGradient {
            anchors.fill: parent
            start: Qt.point(0, 0)
            end: Qt.point(width / 2, height / 2)
            stops: [
                [0, Qt.rgba(1, 1, 1, 0.24)],
                [1, Qt.rgba(1, 1, 1, 0)]
            ]
        }
        UnoFaceGlyph {
            objectName: "centreGlyph"
            anchors.centerIn: parent
            look: face.look
            w: face.w
        }
        UnoFaceGlyph {
            objectName: "cornerGlyph"
            x: face.w * 0.11
            y: face.w * 0.11
            width: implicitWidth
            height: implicitHeight
            look: face.look
            w: face.w
            corner: true
        }
        UnoFaceGlyph {
            x: face.width - face.w * 0.11 - width
            y: face.height - face.w * 0.11 - height
            width: implicitWidth
            height: implicitHeight
            rotation: 180
            look: face.look
            w: face.w
            corner: true
        }
    }
    Rectangle {
        anchors.fill: parent
        radius: face.w * 0.13
        color: "transparent"
        border.width: 0.8
        border.color: Qt.rgba(1, 1, 1, 0.22)
    }
}

import QtQuick
import Velmorra
import Velmorra.Shell
import Velmorra.Intru

// The secret card's face: "TON MOT SECRET" over the word (or "AUCUN MOT"
// over a crossed-out eye), then the role chip and its tagline, or the
// two-line hint when the role is not told.
Item {
    id: face
    property string word
    property string role
    readonly property real w: width
    readonly property real h: height
    readonly property var look: IntruDraw.role(role)
    readonly property color tint: look.tint

    Rectangle {
        id: fill
        anchors.fill: parent
        radius: face.w * 0.11
        gradient: Gradient {
            GradientStop { position: 0; color: Qt.rgba(face.tint.r, face.tint.g, face.tint.b, 0.32) }
            GradientStop { position: 0.5; color: VM.surface }
            GradientStop { position: 1; color: VM.bg }
        }
        border.width: 1.5
        border.color: Qt.rgba(face.tint.r, face.tint.g, face.tint.b, 0.75)
    }

    KitText {
        id: header
        anchors.horizontalCenter: parent.horizontalCenter
        y: face.h * 0.09
        text: face.word.length > 0 ? "TON MOT SECRET" : "AUCUN MOT"
        font.pixelSize: face.w * 0.048
        font.weight: Font.DemiBold
        font.letterSpacing: 1.6
        color: face.tint
    }

    Item {
        id: middle
        anchors.top: header.bottom
        anchors.bottom: roleLine.top
        anchors.left: parent.left
        anchors.right: parent.right

        FitText {
            id: wordText
            objectName: "secretWord"
            visible: face.word.length > 0
            anchors.centerIn: parent
            width: face.w * 0.84
            height: Math.min(parent.height, face.w * 0.13 * 1.25 * 3)
            text: face.word
            font.pixelSize: face.w * 0.13
            font.weight: Font.Black
            color: "white"
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            maximumLineCount: 3
            minimumScale: 0.45
            layer.enabled: visible
            layer.effect: KitShadow {
                color: Qt.rgba(face.tint.r, face.tint.g, face.tint.b, 0.6)
                sigma: 14
            }
        }
        SymbolImage {
            visible: face.word.length === 0
            anchors.centerIn: parent
            name: "eye.slash.fill"
            size: face.w * 0.22
            font.weight: Font.Light
            color: "#9A8BFF"
            layer.enabled: visible
            layer.effect: KitShadow {
                color: Qt.rgba(0x9A / 255, 0x8B / 255, 1, 0.7)
                sigma: 18
            }
        }
    }

    Column {
        id: roleLine
        anchors.bottom: parent.bottom
        anchors.bottomMargin: face.h * 0.08
        anchors.horizontalCenter: parent.horizontalCenter
        width: face.w * 0.84
        spacing: 8

        IntruRoleChip {
            visible: face.role.length > 0
            anchors.horizontalCenter: parent.horizontalCenter
            role: face.role
            large: true
        }
        KitText {
            width: parent.width
            // From `look` alone: `role` changes before `look` follows it.
            text: face.look.tagline !== undefined ? face.look.tagline : "Civil ou imposteur ?\nÉcoute bien les autres."
            font.pixelSize: face.w * (face.role.length > 0 ? 0.05 : 0.052)
            font.weight: Font.Medium
            color: Qt.rgba(1, 1, 1, face.role.length > 0 ? 0.75 : 0.7)
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
        }
    }
}

import QtQuick
import Velmorra
import Velmorra.Shell
import Velmorra.Uno

// A slap: the waving hand flies in an arc from `from` to `to` over 0.45 s,
// starting slowly and arriving fast, swells as it lands with a ring, a
// burst and "BAFFE !", then everything fades out by 1.4 s.
Item {
    id: slap
    property point from
    property point to
    property real progress: 0
    property bool landed: false
    property bool fading: false

    readonly property point hand: UnoEffects.slapPoint(from, to, progress)

    NumberAnimation on progress {
        from: 0
        to: 1
        duration: 450
        easing.type: Easing.Bezier
        easing.bezierCurve: [0.5, 0, 0.9, 0.6, 1, 1]
    }
    SequentialAnimation {
        running: true
        PauseAnimation { duration: 450 }
        ScriptAction { script: slap.landed = true }
        PauseAnimation { duration: 250 }
        ScriptAction { script: slap.fading = true }
    }

    Item {
        visible: slap.landed
        Rectangle {
            x: slap.to.x - 35
            y: slap.to.y - 35
            width: 70
            height: 70
            radius: 35
            color: "transparent"
            border.width: 3
            border.color: VM.gamesAccent
            scale: slap.fading ? 2.2 : 0.4
            opacity: slap.fading ? 0 : 0.9
            Behavior on scale { NumberAnimation { duration: 700; easing.type: Easing.OutQuad } }
            Behavior on opacity { NumberAnimation { duration: 700; easing.type: Easing.OutQuad } }
        }
        Text {
            x: slap.to.x - width / 2
            y: slap.to.y - height / 2
            text: "💥"
            textFormat: Text.PlainText
            font.family: "Noto Color Emoji"
            font.pixelSize: 44
            scale: slap.fading ? 1.5 : 0.7
            opacity: slap.fading ? 0 : 1
            Behavior on scale { NumberAnimation { duration: 700; easing.type: Easing.OutQuad } }
            Behavior on opacity { NumberAnimation { duration: 700; easing.type: Easing.OutQuad } }
        }
        KitText {
            x: slap.to.x - width / 2
            y: slap.to.y + 40 - height / 2
            text: "BAFFE !"
            color: VM.gamesAccent
            style: Text.Outline
            styleColor: Qt.rgba(0, 0, 0, 0.5)
            font.pixelSize: 13
            font.weight: Font.ExtraBold
            opacity: slap.fading ? 0 : 1
            Behavior on opacity { NumberAnimation { duration: 700; easing.type: Easing.OutQuad } }
        }
    }

    Text {
        objectName: "slapHand"
        x: slap.hand.x - width / 2
        y: slap.hand.y - height / 2
        text: "👋"
        textFormat: Text.PlainText
        font.family: "Noto Color Emoji"
        font.pixelSize: 52
        rotation: UnoEffects.slapAngle(slap.progress)
        scale: slap.landed ? 1.35 : 1
        opacity: slap.fading ? 0 : 1
        Behavior on scale { Spring { response: 0.25; dampingFraction: 0.5 } }
        Behavior on opacity { NumberAnimation { duration: 700; easing.type: Easing.OutQuad } }
    }
}

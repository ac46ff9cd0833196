import QtQuick
import Velmorra
import Velmorra.Shell
import Velmorra.Intru

// A slap drawn in its layer's coordinates: the hand flies from `from` to
// `to` on an arc rising 50 points, turning from -40 to +40 degrees, lands at
// 0.45 s with a ring and a burst, and everything fades from 0.7 s (the
// timeline on the Clock), gone at 1.4 s.
//   from, to: the sender's and the target's seat centres
Item {
    id: slap
    property point from
    property point to
    property real progress: 0
    readonly property bool landed: timeline.flags.indexOf("landed") >= 0
    readonly property bool fading: timeline.flags.indexOf("fading") >= 0
    readonly property point hand: Qt.point(from.x + (to.x - from.x) * progress,
                                           from.y + (to.y - from.y) * progress - 50 * Math.sin(Math.PI * progress))

    enabled: false

    IntruTimeline {
        id: timeline
        kind: "slap"
    }
    NumberAnimation on progress {
        from: 0
        to: 1
        duration: 450
        easing.type: Easing.Bezier
        easing.bezierCurve: [0.5, 0, 0.9, 0.6, 1, 1]
    }
    Component.onCompleted: timeline.start()

    Rectangle {
        visible: slap.landed
        x: slap.to.x - 32
        y: slap.to.y - 32
        width: 64
        height: 64
        radius: 32
        color: "transparent"
        border.width: 3
        border.color: VM.gamesAccent
        scale: slap.fading ? 2.1 : 0.4
        opacity: slap.fading ? 0 : 0.9
        Behavior on scale { NumberAnimation { duration: 700; easing.type: Easing.OutQuad } }
        Behavior on opacity { NumberAnimation { duration: 700; easing.type: Easing.OutQuad } }
    }
    KitText {
        visible: slap.landed
        x: slap.to.x - width / 2
        y: slap.to.y - height / 2
        text: "💥"
        font.pixelSize: 40
        scale: slap.fading ? 1.5 : 0.7
        opacity: slap.fading ? 0 : 1
        Behavior on scale { NumberAnimation { duration: 700; easing.type: Easing.OutQuad } }
        Behavior on opacity { NumberAnimation { duration: 700; easing.type: Easing.OutQuad } }
    }
    KitText {
        objectName: "slapHand"
        x: slap.hand.x - width / 2
        y: slap.hand.y - height / 2
        text: "👋"
        font.pixelSize: 46
        rotation: slap.progress * 80 - 40
        scale: slap.landed ? 1.3 : 1
        opacity: slap.fading ? 0 : 1
        Behavior on scale { Spring { response: 0.25; dampingFraction: 0.5 } }
        Behavior on opacity { NumberAnimation { duration: 700; easing.type: Easing.OutQuad } }
    }
}

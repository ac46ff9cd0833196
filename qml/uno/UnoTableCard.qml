import QtQuick
import Velmorra
import Velmorra.Uno

// One card of the card layer. The card view draws itself once at the pile
// size into a layer texture; its place on the table changes only its transform, gliding with
// the engine's hint. A card that enters comes from the pose of its row
// (an opponent's seat, a smaller scale); my card in flight follows the
// flight pose every frame, trailed by three ghosts.
Item {
    id: root
    required property UnoGameModel game
    required property string cardId
    required property var card
    required property string place
    required property bool faceUp
    required property real cx
    required property real cy
    required property real angle
    required property real cardScale
    required property real cardOpacity
    required property real depth
    required property bool dimmed
    required property bool playable
    required property real enterDx
    required property real enterDy
    required property real enterScale
    required property real enterOpacity
    required property real enterAngle

    readonly property real baseW: game.pileW
    readonly property bool flying: place === "flying"
    readonly property var hint: game.engine.hint
    readonly property int glideMs: hint.curve === "spring" ? Math.round(hint.response * 1000)
                                 : hint.curve === "none" ? 0 : Math.round(hint.duration * 1000)
    z: depth

    // The pose shown: the row's pose, or the flight's while flying.
    property real px: cx
    property real py: cy
    property real pa: angle
    property real ps: cardScale
    property real po: cardOpacity
    property real flightT: 1
    property real enter: 1

    Behavior on px { enabled: !root.flying; NumberAnimation { duration: root.glideMs; easing.type: Easing.OutCubic } }
    Behavior on py { enabled: !root.flying; NumberAnimation { duration: root.glideMs; easing.type: Easing.OutCubic } }
    Behavior on pa { enabled: !root.flying; NumberAnimation { duration: root.glideMs; easing.type: Easing.OutCubic } }
    Behavior on ps { enabled: !root.flying; NumberAnimation { duration: root.glideMs; easing.type: Easing.OutCubic } }
    Behavior on po { enabled: !root.flying; NumberAnimation { duration: 350 } }

    FrameAnimation {
        running: root.flying
        onTriggered: {
            root.flightT = root.game.flightProgress()
            const pose = root.game.flightPose(root.flightT)
            root.px = pose.x
            root.py = pose.y
            root.pa = pose.angle
            root.ps = pose.scale
        }
        onRunningChanged: {
            if (running)
                return
            root.flightT = 1
            root.px = Qt.binding(() => root.cx)
            root.py = Qt.binding(() => root.cy)
            root.pa = Qt.binding(() => root.angle)
            root.ps = Qt.binding(() => root.cardScale)
        }
    }

    NumberAnimation on enter {
        id: entrance
        running: false
        from: 0
        to: 1
        duration: 420
        easing.type: Easing.OutCubic
    }
    Component.onCompleted: {
        if (enterDx !== 0 || enterDy !== 0 || enterScale !== 1 || enterOpacity !== 1)
            entrance.start()
    }

    Repeater {
        model: root.flying ? 3 : 0
        delegate: Rectangle {
            required property int index
            readonly property int i: index + 1
            readonly property real ti: Math.max(0, root.flightT - 0.07 * i)
            readonly property var pose: root.game.flightPose(ti)
            visible: root.flightT < 1 && ti > 0
            width: root.baseW
            height: root.baseW * 1.5
            radius: root.baseW * 0.13
            x: pose.x - width / 2
            y: pose.y - height / 2
            rotation: pose.angle
            scale: pose.scale
            opacity: 0.2 / i
            readonly property color tint: root.game.tint(root.card.colorIndex)
            gradient: Gradient {
                GradientStop { position: 0; color: Qt.rgba(tint.r, tint.g, tint.b, 0.9) }
                GradientStop { position: 1; color: Qt.rgba(tint.r, tint.g, tint.b, 0.2) }
            }
        }
    }

    Item {
        id: face
        objectName: "card." + root.cardId
        width: root.baseW
        height: root.baseW * 1.5
        x: root.px + root.enterDx * (1 - root.enter) - width / 2
        y: root.py + root.enterDy * (1 - root.enter) - height / 2
        rotation: root.pa + root.enterAngle * (1 - root.enter)
        scale: root.ps * (root.enterScale + (1 - root.enterScale) * root.enter)
        opacity: root.po * (root.enterOpacity + (1 - root.enterOpacity) * root.enter)
        transform: [
            ShakeEffect {
                travel: 5
                duration: 400
                shakes: root.place === "hand" ? (root.game.cardShakeCounts[root.cardId] || 0) : 0
            },
            ShakeEffect {
                travel: 12
                shakes: root.place === "hand" ? (root.game.seatShakeCounts[0] || 0) : 0
            }
        ]
        UnoCardView {
            card: root.card
            faceUp: root.faceUp
            width: root.baseW
            dimmed: root.dimmed
        }

        TapHandler {
            enabled: root.place === "hand" || root.place === "draw"
            onTapped: {
                if (root.place === "hand")
                    root.game.throwCard(root.cardId)
                else
                    root.game.engine.drawForMe(false)
            }
        }
        Accessible.role: root.place === "hand" ? Accessible.Button : Accessible.NoRole
        Accessible.name: root.faceUp ? root.card.accessibilityName : ""
        Accessible.description: root.playable ? "Jouer cette carte" : ""
    }
}

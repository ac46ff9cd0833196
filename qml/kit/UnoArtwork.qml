import QtQuick
import Velmorra
import Velmorra.Shell
import Velmorra.Uno

// The card game's cover: a jade 7 and a coral +2 fanned behind an upright
// wild card, on green felt lit warm from below.
ArtTile {
    id: art
    readonly property real s: size
    readonly property real w: s * 0.4

    background: [
        Rectangle {
            anchors.fill: parent
            color: "#020605"
        },
        RadialGlow {
            anchors.fill: parent
            centerX: 0.5
            centerY: 0.35
            radius: art.s * 0.85
            stops: [[0, Qt.color("#1B4A3B"), 1], [0.5, Qt.color("#0A2019"), 1], [1, Qt.color("#020605"), 1]]
        },
        RadialGlow {
            anchors.fill: parent
            centerX: 0.5
            centerY: 1.1
            radius: art.s * 0.7
            stops: [[0, VM.gamesAccent, 0.3], [1, VM.gamesAccent, 0]]
        }
    ]

    Repeater {
        // Back to front; a side card sits lower by 0.07 of its sideways shift.
        model: [
            { card: UnoCards.card("art-7", "number", 7, 1), angle: -21, shift: -0.21 },
            { card: UnoCards.card("art-2", "drawTwo", 0, 0), angle: 21, shift: 0.21 },
            { card: UnoCards.card("art-w", "wild", 0, -1), angle: 0, shift: 0 }
        ]
        delegate: UnoCardView {
            required property var modelData
            objectName: "artCard_" + modelData.card.id
            width: art.w
            card: modelData.card
            x: (art.s - width) / 2 + modelData.shift * art.s
            y: (art.s - height) / 2 + 0.08 * art.s + 0.07 * Math.abs(modelData.shift) * art.s
            transformOrigin: Item.Bottom
            rotation: modelData.angle
        }
    }
}

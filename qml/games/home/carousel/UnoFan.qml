import QtQuick
import Velmorra
import Velmorra.Uno

// Four face-up cards fanned out, the whole fan tilted a little. The cards
// are made once, with fresh ids, and kept for as long as the fan is shown.
Item {
    id: fan
    readonly property var cards: [
        UnoCards.card(UnoCards.newId(), "number", 7, 1),
        UnoCards.card(UnoCards.newId(), "reverse", 0, 2),
        UnoCards.card(UnoCards.newId(), "drawTwo", 0, 3),
        UnoCards.card(UnoCards.newId(), "wild", 0, -1)
    ]

    width: 0
    height: 0
    rotation: -8

    Repeater {
        model: fan.cards
        delegate: UnoCardView {
            required property int index
            required property var modelData
            readonly property real t: index - 1.5

            objectName: "fanCard" + index
            card: modelData
            width: 74
            x: -width / 2 + t * 26
            y: -height / 2 + Math.abs(t) * 6
            transformOrigin: Item.Bottom
            rotation: t * 11
        }
    }
}

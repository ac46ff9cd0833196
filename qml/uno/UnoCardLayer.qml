import QtQuick
import Velmorra
import Velmorra.Uno

// Every card on the table in one layer, one delegate per card id: the top
// of the draw pile, the top of the discard pile, my hand and my card in
// flight. A card that changes place keeps its delegate and glides. The
// landing pulse stands among the cards: over the piles and my hand, under my
// card in flight.
Item {
    id: cardLayer
    objectName: "cardLayer"
    property UnoGameModel game
    property real pulse: 0

    Repeater {
        model: cardLayer.game.cards
        delegate: UnoTableCard {
            game: cardLayer.game
        }
    }

    Presence {
        objectName: "layer.landing"
        anchors.fill: parent
        z: cardLayer.game.cards.landingDepth
        when: cardLayer.game.layers.indexOf("landing") >= 0
        key: cardLayer.game.landingId
        fade: false
        enterMs: 0
        exitMs: 0
        // Wrapped: the copy's loader fills the layer, the ring keeps its own size.
        component: Item {
            UnoLandingPulse {
                objectName: "landingPulse"
                tint: cardLayer.game.landingTint
                pileW: cardLayer.game.pileW
                x: cardLayer.width / 2 - width / 2
                y: cardLayer.height * 0.52 - height / 2
            }
        }
    }
}

import QtQuick
import Velmorra
import Velmorra.Uno

// Every card on the table in one layer, one delegate per card id: the top
// of the draw pile, the top of the discard pile, my hand and my card in
// flight. A card that changes place keeps its delegate and glides.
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
}

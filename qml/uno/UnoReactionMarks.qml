import QtQuick
import Velmorra
import Velmorra.Uno

// The live reactions, each at the anchor of its sender's seat: a plain
// bubble with the reaction's kind. Takes no touches.
Item {
    id: marks
    property UnoGameModel game
    enabled: false

    Repeater {
        model: marks.game.engine.reactions
        delegate: UnoLayerPlaceholder {
            required property var modelData
            readonly property point anchor: marks.game.engine.reactions.length >= 0
                                            ? marks.game.seatAnchor(modelData.from) : Qt.point(0, 0)
            text: modelData.kind
            x: anchor.x - width / 2
            y: anchor.y - height / 2
        }
    }
}

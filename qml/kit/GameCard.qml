import QtQuick
import Velmorra
import Velmorra.Shell

// The tile of one game: glyph and badge on top, title and summary at the
// bottom, 146 pt high. `game` needs `id`, `symbol`, `title`, `badge` and
// `summary`. Without a `cardWidth` it fills its container.
KeyboardPressable {
    id: card
    property var game
    property real cardWidth: -1

    readonly property string badge: game && game.badge ? game.badge : ""

    width: cardWidth >= 0 ? cardWidth : (parent ? parent.width : 0)
    height: 146
    Accessible.name: (game ? game.title : "") + ", " + (game ? game.summary : "")

    contentItem: VmCard {
        radius: 24
        fill: VM.surface

        GameGlyph {
            x: 14
            y: 14
            game: card.game
            size: 42
        }
        BadgeLabel {
            objectName: "gameBadge"
            anchors.right: parent.right
            anchors.rightMargin: 14
            y: 14
            visible: card.badge.length > 0 && card.badge !== "Original"
            text: card.badge
        }
        Column {
            x: 14
            anchors.bottom: parent.bottom
            anchors.bottomMargin: 14
            width: parent.width - 28
            KitText {
                objectName: "gameTitle"
                width: parent.width
                text: card.game ? card.game.title : ""
                font.pixelSize: 15
                font.weight: Font.ExtraBold
                maximumLineCount: 1
                elide: Text.ElideRight
                fontSizeMode: Text.HorizontalFit
                minimumPixelSize: 10
            }
            KitText {
                width: parent.width
                topPadding: 3
                text: card.game ? card.game.summary : ""
                font.pixelSize: 12
                color: VM.textSecondary
                maximumLineCount: 1
                elide: Text.ElideRight
                fontSizeMode: Text.HorizontalFit
                minimumPixelSize: 10
            }
        }
    }
}

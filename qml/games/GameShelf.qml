import QtQuick
import Velmorra

// A titled, horizontally scrolled row of game cards, keyed by game id.
Column {
    id: shelf
    property string title
    property bool display: false
    property bool hasAction: false
    property bool originals: false
    property var games: []
    signal action()
    signal openGame(string gameId)

    width: parent ? parent.width : 0
    spacing: 12

    ShelfHeader {
        width: parent.width
        title: shelf.title
        display: shelf.display
        hasAction: shelf.hasAction
        onAction: shelf.action()
    }
    ListView {
        objectName: "shelf_" + shelf.title
        width: parent.width
        height: shelf.originals ? 168 : 146
        orientation: ListView.Horizontal
        spacing: 12
        leftMargin: 20
        rightMargin: 20
        boundsBehavior: Flickable.StopAtBounds
        model: shelf.games
        delegate: Loader {
            sourceComponent: shelf.originals ? originalCard : gameCard
            readonly property var game: modelData
            Component {
                id: gameCard
                GameCard {
                    objectName: "card_" + game.id
                    game: parent ? parent.game : null
                    cardWidth: 148
                    onClicked: shelf.openGame(game.id)
                }
            }
            Component {
                id: originalCard
                OriginalCard {
                    objectName: "card_" + game.id
                    game: parent ? parent.game : null
                    onClicked: shelf.openGame(game.id)
                }
            }
        }
    }
}

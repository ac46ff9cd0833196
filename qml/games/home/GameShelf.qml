import QtQuick
import Velmorra
import Velmorra.Shell

// A titled, horizontally scrolled row of game cards. The cards are keyed by
// game id, so a new list (a game played, the order of recent games) keeps
// the cards of the games still in it. A shelf not yet `near` the sight has
// its title but no cards; once near, it makes them and keeps them.
Column {
    id: shelf
    property string title
    property bool display: false
    property bool hasAction: false
    property bool originals: false
    property var games: []
    property bool near: true
    property bool built: false
    onNearChanged: if (near) built = true
    Component.onCompleted: if (near) built = true
    signal action()
    signal openGame(string gameId)

    width: parent ? parent.width : 0
    spacing: 12

    KeyedList {
        id: cards
        keyRole: "gameId"
        roles: ["gameId", "game"]
        rows: shelf.games.map(g => ({ gameId: g.id, game: g }))
    }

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
        model: shelf.built ? cards : null
        delegate: Loader {
            required property string gameId
            required property var game
            sourceComponent: shelf.originals ? originalCard : gameCard
            Component {
                id: gameCard
                GameCard {
                    objectName: "card_" + gameId
                    game: parent ? parent.game : null
                    cardWidth: 148
                    onClicked: shelf.openGame(gameId)
                }
            }
            Component {
                id: originalCard
                OriginalCard {
                    objectName: "card_" + gameId
                    game: parent ? parent.game : null
                    onClicked: shelf.openGame(gameId)
                }
            }
        }
    }
}

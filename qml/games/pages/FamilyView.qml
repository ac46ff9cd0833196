import QtQuick
import Velmorra
import Velmorra.Hub

// One family's games, two tiles a row.
PushedPage {
    id: familyPage
    property string family
    signal openGame(string gameId)

    readonly property var info: Catalog.family(family)
    readonly property var games: Catalog.gamesIn(family)
    backLabel: "Retour"

    Flickable {
        anchors.fill: parent
        // Scrolled content stays under the back button, never over it.
        clip: true
        contentHeight: column.implicitHeight
        boundsBehavior: Flickable.StopAtBounds
        Column {
            id: column
            width: parent.width
            topPadding: 8
            bottomPadding: 32
            spacing: 20
            TitleBlock {
                width: parent.width
                title: familyPage.info.title
                subtitle: familyPage.info.tagline
            }
            Grid {
                objectName: "familyGrid"
                x: 20
                width: parent.width - 40
                columns: 2
                columnSpacing: 12
                rowSpacing: 12
                Repeater {
                    model: familyPage.games
                    delegate: GameCard {
                        objectName: "familyCard_" + modelData.id
                        game: modelData
                        cardWidth: (familyPage.width - 40 - 12) / 2
                        onClicked: familyPage.openGame(modelData.id)
                    }
                }
            }
        }
    }
}

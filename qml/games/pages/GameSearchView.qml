import QtQuick
import QtQuick.Controls
import Velmorra
import Velmorra.Shell
import Velmorra.Hub

// The catalogue search: the families while nothing is typed, then the games
// whose title, family or tagline match, or the no-result line.
PushedPage {
    id: searchPage
    title: "Rechercher"
    signal openGame(string gameId)
    signal openFamily(string family)

    property string query: ""
    readonly property var found: Hub.search(query)
    backLabel: "Retour"

    // The keyboard comes up as the page arrives: once it is the stack's
    // current page, not while it is still being built off screen.
    StackView.onActivated: field.forceActiveFocus()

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

            Item {
                x: 20
                width: parent.width - 40
                height: 48
                VmGlass { anchors.fill: parent; radius: height / 2 }
                SymbolImage {
                    id: glass
                    x: 16
                    anchors.verticalCenter: parent.verticalCenter
                    name: "magnifyingglass"
                    size: 15
                    font.weight: Font.DemiBold
                    color: VM.textSecondary
                }
                TextField {
                    id: field
                    objectName: "searchField"
                    x: glass.x + glass.width + 10
                    width: parent.width - x - 16 - (clear.visible ? clear.width + 10 : 0)
                    anchors.verticalCenter: parent.verticalCenter
                    background: null
                    padding: 0
                    color: "white"
                    placeholderText: "Rechercher un jeu"
                    placeholderTextColor: VM.textTertiary
                    selectionColor: VM.gamesAccent
                    font.pixelSize: 16
                    inputMethodHints: Qt.ImhNoPredictiveText
                    EnterKey.type: Qt.EnterKeySearch
                    text: searchPage.query
                    onTextEdited: searchPage.query = text
                }
                KeyboardPressable {
                    id: clear
                    objectName: "clearSearch"
                    visible: searchPage.query !== ""
                    anchors.right: parent.right
                    anchors.rightMargin: 16
                    anchors.verticalCenter: parent.verticalCenter
                    Accessible.name: "Effacer la recherche"
                    onClicked: searchPage.query = ""
                    contentItem: SymbolImage {
                        name: "xmark.circle.fill"
                        size: 17
                        color: VM.textTertiary
                    }
                }
            }

            Column {
                objectName: "categories"
                visible: searchPage.found.block === "categories"
                width: parent.width
                spacing: 10
                SectionLabel { caption: "Catégories" }
                GroupCard {
                    width: parent.width
                    Repeater {
                        model: Catalog.families
                        delegate: Column {
                            width: parent ? parent.width : 0
                            RowDivider { visible: index > 0 }
                            SearchRow {
                                objectName: "category_" + modelData.id
                                symbolName: modelData.symbol
                                title: modelData.title
                                line: modelData.countText
                                onClicked: searchPage.openFamily(modelData.id)
                            }
                        }
                    }
                }
            }

            KitText {
                objectName: "noResult"
                visible: searchPage.found.block === "noResult"
                width: parent.width
                topPadding: 40
                leftPadding: 20
                rightPadding: 20
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.WordWrap
                text: searchPage.found.noResultText
                font.pixelSize: 15
                color: VM.textSecondary
            }

            GroupCard {
                objectName: "results"
                visible: searchPage.found.block === "results"
                width: parent.width
                Repeater {
                    model: searchPage.found.results
                    delegate: Column {
                        width: parent ? parent.width : 0
                        RowDivider { visible: index > 0 }
                        SearchRow {
                            objectName: "result_" + modelData.id
                            game: modelData
                            title: modelData.title
                            line: modelData.familyTitle + " · " + modelData.summary
                            onClicked: searchPage.openGame(modelData.id)
                        }
                    }
                }
            }
        }
    }
}

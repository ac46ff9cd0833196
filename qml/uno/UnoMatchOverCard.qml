import QtQuick
import Velmorra
import Velmorra.Shell
import Velmorra.Uno

// The end of the match: on the left my place, my rounds and points, the XP
// earned, the rematch (where offered) and the way out; on the right the
// final standings, my row tinted.
Item {
    id: card
    property UnoGameModel game
    property string exitLabel
    readonly property bool first: game.engine.myRank === 1

    Rectangle { anchors.fill: parent; color: Qt.rgba(0, 0, 0, 0.86) }
    TapHandler {}
    Row {
        anchors.centerIn: parent
        spacing: 34
        Column {
            id: summary
            anchors.verticalCenter: parent.verticalCenter
            width: card.width - 48 - 34 - standings.width
            spacing: 10
            SymbolImage {
                anchors.horizontalCenter: parent.horizontalCenter
                name: card.first ? "crown.fill" : "flag.checkered"
                size: 32
                font.weight: Font.Light
                color: card.first ? VM.gold : VM.gamesAccent
            }
            KitText {
                objectName: "matchOverTitle"
                anchors.horizontalCenter: parent.horizontalCenter
                text: card.game.matchOverTitle
                font.pixelSize: 34
                font.weight: Font.Black
            }
            KitText {
                objectName: "matchSummary"
                anchors.horizontalCenter: parent.horizontalCenter
                text: card.game.matchSummary
                font.pixelSize: 14
                color: VM.textSecondary
            }
            Rectangle {
                objectName: "earnedXp"
                anchors.horizontalCenter: parent.horizontalCenter
                visible: card.game.earned !== undefined && card.game.earned !== null
                width: xp.implicitWidth + 28
                height: 32
                radius: 16
                color: Qt.rgba(VM.gamesAccent.r, VM.gamesAccent.g, VM.gamesAccent.b, 0.14)
                KitText {
                    id: xp
                    anchors.centerIn: parent
                    text: "+" + card.game.earned + " XP"
                    font.pixelSize: 15
                    font.weight: Font.Bold
                    color: VM.gamesAccent
                }
            }
            Item {
                anchors.horizontalCenter: parent.horizontalCenter
                width: buttons.implicitWidth
                height: 56
                Row {
                    id: buttons
                    y: 8
                    spacing: 10
                    PressableStyle {
                        objectName: "rematch"
                        visible: card.game.rematchOffered
                        width: 150
                        height: 48
                        Accessible.name: card.game.rematchLabel
                        onClicked: card.game.rematch()
                        contentItem: Rectangle {
                            radius: 24
                            color: VM.gamesAccent
                            Row {
                                anchors.centerIn: parent
                                spacing: 6
                                SymbolImage {
                                    anchors.verticalCenter: parent.verticalCenter
                                    name: "arrow.clockwise"
                                    size: 15
                                    font.weight: Font.Bold
                                    color: VM.bg
                                }
                                KitText {
                                    anchors.verticalCenter: parent.verticalCenter
                                    text: card.game.rematchLabel
                                    font.pixelSize: 15
                                    font.weight: Font.Bold
                                    color: VM.bg
                                }
                            }
                        }
                    }
                    PressableStyle {
                        objectName: "exitMatch"
                        width: 170
                        height: 48
                        Accessible.name: card.exitLabel
                        onClicked: card.game.exit()
                        contentItem: VmGlass {
                            radius: 24
                            KitText {
                                anchors.centerIn: parent
                                width: parent.width - 24
                                horizontalAlignment: Text.AlignHCenter
                                text: card.exitLabel
                                font.pixelSize: 15
                                font.weight: Font.DemiBold
                                fontSizeMode: Text.HorizontalFit
                                minimumPixelSize: 12
                                maximumLineCount: 1
                            }
                        }
                    }
                }
            }
        }
        VmCard {
            id: standings
            objectName: "matchStandings"
            anchors.verticalCenter: parent.verticalCenter
            width: 300
            height: rows.implicitHeight
            radius: 22
            clip: true
            Column {
                id: rows
                width: parent.width
                Repeater {
                    id: standingRows
                    model: card.game.standings
                    delegate: Item {
                        id: row
                        required property var modelData
                        required property int index
                        width: rows.width
                        height: 48 + (index > 0 ? 1 : 0)
                        Rectangle {
                            visible: row.index > 0
                            x: 60
                            width: parent.width - 60
                            height: 1
                            color: VM.hairline
                        }
                        CardRowFill {
                            objectName: row.modelData.mine ? "myStanding" : ""
                            y: row.index > 0 ? 1 : 0
                            width: parent.width
                            height: 48
                            radius: standings.radius
                            first: row.index === 0
                            last: row.index === standingRows.count - 1
                            color: row.modelData.mine ? Qt.rgba(VM.gamesAccent.r, VM.gamesAccent.g, VM.gamesAccent.b, 0.1)
                                                      : "transparent"
                            Row {
                                x: 14
                                anchors.verticalCenter: parent.verticalCenter
                                spacing: 12
                                KitText {
                                    width: 22
                                    anchors.verticalCenter: parent.verticalCenter
                                    text: row.index + 1
                                    font.pixelSize: 15
                                    font.weight: Font.Bold
                                    color: row.index === 0 ? VM.gold : VM.textSecondary
                                }
                                Avatar {
                                    anchors.verticalCenter: parent.verticalCenter
                                    name: row.modelData.name
                                    size: 34
                                }
                                KitText {
                                    anchors.verticalCenter: parent.verticalCenter
                                    width: 300 - 28 - 22 - 34 - 36 - scoreRow.width - 12
                                    elide: Text.ElideRight
                                    text: row.modelData.name
                                    font.pixelSize: 15
                                    font.weight: row.modelData.mine ? Font.Bold : Font.DemiBold
                                }
                            }
                            Row {
                                id: scoreRow
                                anchors.right: parent.right
                                anchors.rightMargin: 14
                                anchors.verticalCenter: parent.verticalCenter
                                spacing: 4
                                KitText {
                                    anchors.baseline: pts.baseline
                                    text: row.modelData.score
                                    font.pixelSize: 15
                                    font.weight: Font.Black
                                    color: row.modelData.mine ? VM.gamesAccent : "white"
                                }
                                KitText {
                                    id: pts
                                    anchors.verticalCenter: parent.verticalCenter
                                    text: "pts"
                                    font.pixelSize: 11
                                    color: VM.textTertiary
                                }
                            }
                        }
                    }
                }
            }
        }
    }
}

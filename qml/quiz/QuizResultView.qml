import QtQuick
import Velmorra
import Velmorra.Shell
import Velmorra.Quiz

// The end of a quiz match: the place, the right answers, the XP earned once
// known, the final ranking, then the rematch and the way out. No background:
// it lies over the launch's backdrop.
Item {
    id: result
    property string title
    property bool victory: false
    property string summary
    property var earned
    property var ranking
    property string exitLabel
    property bool showsRematch: false
    signal rematch()
    signal quit()

    readonly property bool hasXP: earned !== undefined && earned !== null

    Column {
        id: top
        width: parent.width
        Item { width: 1; height: 20 }
        SymbolImage {
            anchors.horizontalCenter: parent.horizontalCenter
            name: result.victory ? "crown.fill" : "flag.checkered"
            size: 34
            font.weight: Font.Light
            color: result.victory ? VM.gold : VM.gamesAccent
        }
        Item { width: 1; height: 10 }
        KitText {
            objectName: "resultTitle"
            anchors.horizontalCenter: parent.horizontalCenter
            text: result.title
            font.pixelSize: 34
            font.weight: Font.Black
        }
        Item { width: 1; height: 6 }
        KitText {
            objectName: "resultSummary"
            anchors.horizontalCenter: parent.horizontalCenter
            text: result.summary
            font.pixelSize: 15
            color: VM.textSecondary
        }
        Item {
            width: parent.width
            height: result.hasXP ? 12 + 32 : 0
            Behavior on height { Spring { response: 0.35; dampingFraction: 0.85 } }
            Rectangle {
                objectName: "xpPill"
                anchors.horizontalCenter: parent.horizontalCenter
                y: 12
                width: xp.implicitWidth + 28
                height: 32
                radius: 16
                color: Qt.rgba(VM.gamesAccent.r, VM.gamesAccent.g, VM.gamesAccent.b, 0.14)
                opacity: result.hasXP ? 1 : 0
                scale: result.hasXP ? 1 : 0.00001
                Behavior on opacity { Spring { response: 0.35; dampingFraction: 0.85 } }
                Behavior on scale { Spring { response: 0.35; dampingFraction: 0.85 } }
                KitText {
                    id: xp
                    objectName: "xpText"
                    anchors.centerIn: parent
                    text: result.hasXP ? "+" + result.earned + " XP" : ""
                    font.pixelSize: 15
                    font.weight: Font.Bold
                    color: VM.gamesAccent
                }
            }
        }
        Item { width: 1; height: 28 }
        VmCard {
            objectName: "rankingCard"
            x: 20
            width: parent.width - 40
            height: rows.implicitHeight
            radius: 24
            Column {
                id: rows
                readonly property int count: result.ranking ? result.ranking.count : 0
                width: parent.width
                Repeater {
                    model: result.ranking
                    delegate: Column {
                        id: entry
                        required property int index
                        required property int place
                        required property string name
                        required property int score
                        required property bool isYou
                        objectName: "rankingRow"
                        width: rows.width
                        RowDivider { visible: entry.index > 0 }
                        Item {
                            width: parent.width
                            height: 64
                            // The local row's tint follows the card's rounded
                            // corners at the top and the bottom of the list.
                            Item {
                                anchors.fill: parent
                                visible: entry.isYou
                                clip: true
                                readonly property bool first: entry.index === 0
                                readonly property bool last: entry.index === rows.count - 1
                                Rectangle {
                                    y: parent.first ? 0 : -24
                                    width: parent.width
                                    height: parent.height + (parent.first ? 0 : 24) + (parent.last ? 0 : 24)
                                    radius: parent.first || parent.last ? 24 : 0
                                    color: Qt.rgba(VM.gamesAccent.r, VM.gamesAccent.g, VM.gamesAccent.b, 0.1)
                                }
                            }
                            Row {
                                x: 16
                                width: parent.width - 32
                                height: parent.height
                                spacing: 14
                                KitText {
                                    objectName: "place"
                                    width: 28
                                    anchors.verticalCenter: parent.verticalCenter
                                    text: entry.place
                                    font.pixelSize: 16
                                    font.weight: Font.Bold
                                    color: entry.index === 0 ? VM.gold : VM.textSecondary
                                }
                                Avatar {
                                    anchors.verticalCenter: parent.verticalCenter
                                    name: entry.name
                                    size: 42
                                }
                                KitText {
                                    objectName: "rankName"
                                    anchors.verticalCenter: parent.verticalCenter
                                    width: parent.width - 28 - 42 - 3 * 14 - scoreRow.width
                                    text: entry.name
                                    font.pixelSize: 17
                                    font.weight: entry.isYou ? Font.Bold : Font.DemiBold
                                    elide: Text.ElideRight
                                    maximumLineCount: 1
                                }
                                Row {
                                    id: scoreRow
                                    anchors.verticalCenter: parent.verticalCenter
                                    spacing: 4
                                    KitText {
                                        id: score
                                        objectName: "rankScore"
                                        anchors.verticalCenter: parent.verticalCenter
                                        text: entry.score
                                        font.pixelSize: 17
                                        font.weight: Font.Black
                                        color: entry.isYou ? VM.gamesAccent : "white"
                                    }
                                    KitText {
                                        anchors.baseline: score.baseline
                                        text: "pts"
                                        font.pixelSize: 12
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

    Column {
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 20
        x: 20
        width: parent.width - 40
        spacing: 12
        PressableStyle {
            objectName: "rematchButton"
            visible: result.showsRematch
            width: parent.width
            height: 54
            onClicked: result.rematch()
            contentItem: Rectangle {
                radius: height / 2
                color: VM.gamesAccent
                Row {
                    anchors.centerIn: parent
                    spacing: 8
                    SymbolImage {
                        anchors.verticalCenter: parent.verticalCenter
                        name: "arrow.clockwise"
                        size: 16
                        color: VM.bg
                    }
                    KitText {
                        text: "Revanche"
                        font.pixelSize: 16
                        font.weight: Font.Bold
                        color: VM.bg
                    }
                }
            }
        }
        PressableStyle {
            objectName: "leaveButton"
            width: parent.width
            height: 54
            onClicked: result.quit()
            contentItem: Item {
                VmGlass { anchors.fill: parent; radius: height / 2 }
                KitText {
                    anchors.centerIn: parent
                    text: result.exitLabel
                    font.pixelSize: 16
                    font.weight: Font.DemiBold
                }
            }
        }
    }
}

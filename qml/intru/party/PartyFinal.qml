import QtQuick
import Velmorra
import Velmorra.Shell
import Velmorra.Intru

// The last screen of a party: the winner of the evening, the table ranked
// by points, and three ways on, with confetti over it when `celebrates`.
Item {
    id: root
    property var table
    property bool celebrates: false
    signal again()
    signal newTable()
    signal quit()

    readonly property var standings: table ? table.standings : []

    Column {
        anchors.fill: parent
        Flickable {
            width: parent.width
            height: parent.height - buttons.height
            contentHeight: ranking.height
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            Column {
                id: ranking
                width: parent.width
                spacing: 18
                Item { width: 1; height: 6 }
                SymbolImage {
                    anchors.horizontalCenter: parent.horizontalCenter
                    name: "crown.fill"
                    size: 36
                    font.weight: Font.Light
                    color: VM.gold
                }
                Item {
                    visible: root.standings.length > 0
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: 104
                    height: 104
                    Rectangle {
                        anchors.fill: parent
                        radius: width / 2
                        color: "transparent"
                        border.width: 3
                        border.color: VM.gold
                        layer.enabled: true
                        layer.effect: KitShadow { sigma: 20; color: Qt.rgba(VM.gold.r, VM.gold.g, VM.gold.b, 0.5) }
                    }
                    Avatar {
                        anchors.centerIn: parent
                        name: root.standings.length > 0 ? root.standings[0].name : ""
                        size: 92
                    }
                }
                KitText {
                    objectName: "winnerTitle"
                    visible: root.standings.length > 0
                    x: 24
                    width: parent.width - 48
                    text: root.standings.length > 0 ? root.standings[0].name + " gagne la soirée" : ""
                    font.pixelSize: 24
                    font.weight: Font.Black
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                }
                VmCard {
                    x: 20
                    width: parent.width - 40
                    height: rows.height
                    radius: 24
                    Column {
                        id: rows
                        width: parent.width
                        Repeater {
                            model: root.standings
                            Column {
                                id: row
                                required property int index
                                required property var modelData
                                readonly property bool first: index === 0
                                width: rows.width
                                RowDivider { visible: row.index > 0 }
                                Row {
                                    x: 16
                                    width: parent.width - 32
                                    height: 60
                                    spacing: 14
                                    KitText {
                                        width: 26
                                        anchors.verticalCenter: parent.verticalCenter
                                        text: String(row.index + 1)
                                        font.pixelSize: 16
                                        font.weight: Font.Bold
                                        color: row.first ? VM.gold : VM.textSecondary
                                    }
                                    Avatar {
                                        anchors.verticalCenter: parent.verticalCenter
                                        name: row.modelData.name
                                        size: 40
                                    }
                                    Column {
                                        anchors.verticalCenter: parent.verticalCenter
                                        width: parent.width - 26 - 40 - score.width - pts.width - 4 * 14
                                        spacing: 2
                                        KitText {
                                            width: parent.width
                                            text: row.modelData.name
                                            font.pixelSize: 16
                                            font.weight: Font.DemiBold
                                            elide: Text.ElideRight
                                        }
                                        KitText {
                                            objectName: "wins" + row.index
                                            readonly property bool many: row.modelData.wins >= 2
                                            text: row.modelData.wins + " manche" + (many ? "s" : "") + " gagnée" + (many ? "s" : "")
                                            font.pixelSize: 12
                                            color: VM.textSecondary
                                        }
                                    }
                                    KitText {
                                        id: score
                                        objectName: "score" + row.index
                                        anchors.verticalCenter: parent.verticalCenter
                                        text: String(row.modelData.score)
                                        font.pixelSize: 17
                                        font.weight: Font.ExtraBold
                                        color: row.first ? VM.gamesAccent : "white"
                                    }
                                    KitText {
                                        id: pts
                                        anchors.verticalCenter: parent.verticalCenter
                                        text: "pts"
                                        font.pixelSize: 12
                                        color: VM.textTertiary
                                    }
                                }
                            }
                        }
                    }
                }
                Item { width: 1; height: 2 }
            }
        }
        Column {
            id: buttons
            x: 20
            width: parent.width - 40
            spacing: 10
            bottomPadding: 16
            PressableStyle {
                objectName: "again"
                width: parent.width
                height: 54
                onClicked: root.again()
                contentItem: Rectangle {
                    radius: height / 2
                    color: VM.gamesAccent
                    Row {
                        anchors.centerIn: parent
                        spacing: 8
                        SymbolImage { anchors.verticalCenter: parent.verticalCenter; name: "arrow.clockwise"; size: 16; font.weight: Font.Bold; color: VM.bg }
                        KitText {
                            anchors.verticalCenter: parent.verticalCenter
                            text: "Rejouer avec la même table"
                            font.pixelSize: 16
                            font.weight: Font.Bold
                            color: VM.bg
                        }
                    }
                }
            }
            Row {
                width: parent.width
                spacing: 10
                Repeater {
                    model: [["newTable", "Changer de joueurs"], ["quit", "Quitter"]]
                    PressableStyle {
                        required property var modelData
                        objectName: modelData[0]
                        width: (parent.width - 10) / 2
                        height: 50
                        onClicked: modelData[0] === "quit" ? root.quit() : root.newTable()
                        contentItem: Item {
                            VmGlass { anchors.fill: parent; radius: height / 2 }
                            KitText {
                                anchors.centerIn: parent
                                text: modelData[1]
                                font.pixelSize: 15
                                font.weight: Font.DemiBold
                            }
                        }
                    }
                }
            }
        }
    }

    Loader {
        objectName: "confetti"
        anchors.fill: parent
        active: root.celebrates
        sourceComponent: IntruConfetti { colors: [VM.gold, VM.gamesAccent, "white"] }
    }
}

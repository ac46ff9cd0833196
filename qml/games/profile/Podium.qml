import QtQuick
import Velmorra
import Velmorra.Shell
import Velmorra.Profile

// The first three of a ranking on their steps, second, first and third from
// left to right.
Row {
    id: podium
    objectName: "podium"
    property var entries: []
    readonly property var order: Profile.podiumOrder(entries.length)

    spacing: 12
    height: 92 + 8 + 74 + 8 + 40 + 24

    Repeater {
        model: podium.order
        Item {
            id: column
            required property var modelData
            readonly property int rank: modelData + 1
            readonly property var entry: podium.entries[modelData]
            objectName: "podiumColumn_" + rank
            width: (podium.width - podium.spacing * (podium.order.length - 1)) / Math.max(1, podium.order.length)
            height: podium.height
            Accessible.role: Accessible.StaticText
            Accessible.name: column.entry ? Profile.podiumLabel(column.rank, column.entry.name, column.entry.points) : ""

            Column {
                anchors.bottom: parent.bottom
                width: parent.width
                spacing: 8
                SymbolImage {
                    visible: column.rank === 1
                    anchors.horizontalCenter: parent.horizontalCenter
                    name: "crown.fill"
                    size: 16
                    color: VM.gold
                }
                Item {
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: column.rank === 1 ? 74 : 58
                    height: width
                    Avatar { anchors.fill: parent; name: column.entry ? column.entry.name : ""; size: parent.width }
                    Rectangle {
                        anchors.fill: parent
                        radius: width / 2
                        color: "transparent"
                        border.width: 2
                        border.color: column.entry && column.entry.isYou ? VM.gamesAccent : "transparent"
                    }
                }
                KitText {
                    objectName: "podiumName"
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    elide: Text.ElideRight
                    text: column.entry ? (column.entry.isYou ? Profile.myPseudo() : column.entry.name) : ""
                    font.pixelSize: 15
                    font.weight: Font.DemiBold
                }
                KitText {
                    objectName: "podiumPoints"
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: column.entry ? Profile.points(column.entry.points) : ""
                    font.pixelSize: 13
                    font.weight: Font.Medium
                    color: VM.textSecondary
                }
                Rectangle {
                    objectName: "podiumStep"
                    width: parent.width
                    height: column.rank === 1 ? 92 : column.rank === 2 ? 66 : 50
                    radius: 18
                    border.width: 1
                    border.color: Qt.rgba(VM.gamesAccent.r, VM.gamesAccent.g, VM.gamesAccent.b, column.rank === 1 ? 0.5 : 0.25)
                    gradient: Gradient {
                        GradientStop { position: 0; color: Qt.rgba(VM.gamesAccent.r, VM.gamesAccent.g, VM.gamesAccent.b, column.rank === 1 ? 0.34 : 0.18) }
                        GradientStop { position: 1; color: Qt.rgba(VM.gamesAccent.r, VM.gamesAccent.g, VM.gamesAccent.b, 0.04) }
                    }
                    KitText {
                        anchors.centerIn: parent
                        text: column.rank
                        font.pixelSize: column.rank === 1 ? 30 : 24
                        font.weight: Font.Black
                        color: Qt.rgba(1, 1, 1, 0.9)
                    }
                }
            }
        }
    }
}

import QtQuick
import Velmorra
import Velmorra.Shell

// The hero tile of an original game, 262 x 168. `game` needs `symbol`,
// `title` and `tagline`.
KeyboardPressable {
    id: card
    property var game

    width: 262
    height: 168
    ringRadius: 26
    Accessible.name: (game ? game.title : "") + ", jeu original. " + (game ? game.tagline : "")

    contentItem: Item {
        RoundedClip {
            anchors.fill: parent
            radius: 26
            // From the top-leading corner to the bottom-trailing one.
            SlantedGradient {
                objectName: "originalGradient"
                anchors.fill: parent
                start: Qt.point(0, 0)
                end: Qt.point(width, height)
                stops: [
                    [0, Qt.rgba(VM.gamesAccent.r, VM.gamesAccent.g, VM.gamesAccent.b, 0.22)],
                    [1, VM.surface]
                ]
            }
            Image {
                x: parent.width - 150 + 60
                y: -20
                width: 150
                height: 150
                source: Art.url("GlobeCoral")
                sourceSize: Qt.size(300, 300)
                fillMode: Image.PreserveAspectFit
                opacity: 0.1
            }
            Column {
                x: 16
                y: 16
                width: parent.width - 32
                height: parent.height - 32
                Row {
                    id: markRow
                    spacing: 8
                    SymbolImage {
                        anchors.verticalCenter: parent.verticalCenter
                        name: card.game ? card.game.symbol : ""
                        size: 20
                        font.weight: Font.Light
                        color: VM.gamesAccent
                    }
                    KitText {
                        anchors.verticalCenter: parent.verticalCenter
                        text: "ORIGINAL"
                        font.pixelSize: 10
                        font.weight: Font.DemiBold
                        font.letterSpacing: 1.3
                        color: VM.gamesAccent
                    }
                }
                Item {
                    width: 1
                    height: Math.max(10, parent.height - markRow.height - titleText.height - taglineText.height)
                }
                KitText {
                    id: titleText
                    width: parent.width
                    text: card.game ? card.game.title : ""
                    font.pixelSize: 20
                    font.weight: Font.Black
                    maximumLineCount: 1
                    elide: Text.ElideRight
                    fontSizeMode: Text.HorizontalFit
                    minimumPixelSize: 14
                }
                KitText {
                    id: taglineText
                    width: parent.width
                    topPadding: 4
                    text: card.game ? card.game.tagline : ""
                    font.pixelSize: 13
                    color: Qt.rgba(1, 1, 1, 0.62)
                    wrapMode: Text.Wrap
                    maximumLineCount: 2
                    elide: Text.ElideRight
                }
            }
        }
        Rectangle {
            anchors.fill: parent
            radius: 26
            color: "transparent"
            border.width: 1
            border.color: Qt.rgba(VM.gamesAccent.r, VM.gamesAccent.g, VM.gamesAccent.b, 0.3)
        }
    }
}

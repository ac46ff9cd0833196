import QtQuick
import Velmorra
import Velmorra.Shell
import Velmorra.Hub

// The daily quiz: play it, or replay it once today's is done.
Item {
    id: daily
    property bool done: false
    signal play()

    readonly property var card: Hub.dailyCard(done)
    implicitHeight: Math.max(46, texts.implicitHeight) + 28

    VmCard {
        x: 20
        width: parent.width - 40
        height: parent.height
        radius: 24
        fill: VM.surface

        Rectangle {
            id: tile
            x: 14
            anchors.verticalCenter: parent.verticalCenter
            width: 46
            height: 46
            radius: 14
            color: Qt.rgba(VM.gamesAccent.r, VM.gamesAccent.g, VM.gamesAccent.b, 0.13)
            SymbolImage {
                objectName: "dailySymbol"
                anchors.centerIn: parent
                name: daily.card.symbol
                size: 22
                font.weight: Font.Light
                color: VM.gamesAccent
            }
        }
        Column {
            id: texts
            x: tile.x + tile.width + 14
            anchors.verticalCenter: parent.verticalCenter
            width: playButton.x - x - 8
            spacing: 2
            KitText {
                text: "DÉFI DU JOUR"
                font.pixelSize: 10
                font.weight: Font.DemiBold
                font.letterSpacing: 1.3
                color: VM.gamesAccent
            }
            KitText {
                width: parent.width
                text: "QUIZ · 5 questions"
                font.pixelSize: 16
                font.weight: Font.DemiBold
                fontSizeMode: Text.HorizontalFit
                minimumPixelSize: 13
            }
            KitText {
                objectName: "dailyLine"
                width: parent.width
                text: daily.card.line
                font.pixelSize: 13
                color: VM.textSecondary
                wrapMode: Text.WordWrap
            }
        }
        KeyboardPressable {
            id: playButton
            objectName: "dailyPlay"
            anchors.right: parent.right
            anchors.rightMargin: 14
            anchors.verticalCenter: parent.verticalCenter
            onClicked: {
                Haptics.impact("medium")
                daily.play()
            }
            contentItem: Rectangle {
                implicitWidth: playText.implicitWidth + 36
                implicitHeight: 38
                radius: 19
                color: daily.done ? VM.surfaceHigh : VM.gamesAccent
                KitText {
                    id: playText
                    objectName: "dailyButtonText"
                    anchors.centerIn: parent
                    text: daily.card.button
                    font.pixelSize: 14
                    font.weight: Font.Bold
                    color: daily.done ? "white" : VM.bg
                }
            }
        }
    }
}

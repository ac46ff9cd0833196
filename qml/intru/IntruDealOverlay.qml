import QtQuick
import Velmorra
import Velmorra.Shell
import Velmorra.Intru

// The deal: the round, the player's role, the theme, the secret card that
// turns over by itself and on a tap, the role counts, and "C'est retenu".
Item {
    id: deal
    property IntruGameModel game
    readonly property var engine: game.engine
    objectName: "intruDeal"

    Rectangle {
        anchors.fill: parent
        color: Qt.rgba(0, 0, 0, 0.72)
        MouseArea { anchors.fill: parent }
    }

    Column {
        anchors.centerIn: parent
        width: parent.width - 40
        spacing: 20

        Column {
            width: parent.width
            spacing: 6
            KitText {
                anchors.horizontalCenter: parent.horizontalCenter
                text: "MANCHE " + (deal.engine ? deal.engine.round : 1)
                font.pixelSize: 11
                font.weight: Font.DemiBold
                font.letterSpacing: 1.6
                color: VM.gamesAccent
            }
            KitText {
                objectName: "intruDealTitle"
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.WordWrap
                text: deal.game.dealTitle
                font.pixelSize: 24
                font.weight: Font.Black
            }
            Column {
                objectName: "intruDealTheme"
                visible: deal.engine !== null && deal.engine.themeTitle !== ""
                anchors.horizontalCenter: parent.horizontalCenter
                topPadding: 8
                spacing: 6
                Rectangle {
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: themeRow.implicitWidth + 36
                    height: 44
                    radius: 22
                    color: Qt.rgba(VM.gamesAccent.r, VM.gamesAccent.g, VM.gamesAccent.b, 0.14)
                    border.width: 1
                    border.color: Qt.rgba(VM.gamesAccent.r, VM.gamesAccent.g, VM.gamesAccent.b, 0.55)
                    Row {
                        id: themeRow
                        anchors.centerIn: parent
                        spacing: 9
                        SymbolImage {
                            anchors.verticalCenter: parent.verticalCenter
                            name: deal.game.themeSymbol
                            size: 15
                            color: VM.gamesAccent
                        }
                        KitText {
                            anchors.verticalCenter: parent.verticalCenter
                            text: "THÈME"
                            font.pixelSize: 11
                            font.weight: Font.DemiBold
                            font.letterSpacing: 1.5
                            color: VM.textSecondary
                        }
                        KitText {
                            anchors.verticalCenter: parent.verticalCenter
                            text: deal.engine ? deal.engine.themeTitle : ""
                            font.pixelSize: 18
                            font.weight: Font.ExtraBold
                            color: VM.gamesAccent
                        }
                    }
                }
                KitText {
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: "Ton mot et celui des autres viennent de ce thème."
                    font.pixelSize: 13
                    color: VM.textTertiary
                }
            }
        }

        IntruSecretCard {
            objectName: "intruDealCard"
            anchors.horizontalCenter: parent.horizontalCenter
            width: 240
            height: 240 * 1.42
            word: deal.engine ? deal.engine.word : ""
            role: deal.engine ? deal.engine.role : ""
            faceUp: deal.game.dealFaceUp
            Behavior on turn { Spring { response: 0.8; dampingFraction: 0.75 } }
            TapHandler { onTapped: deal.game.turnDealCard() }
        }

        KitText {
            objectName: "intruMixLine"
            width: parent.width - 60
            anchors.horizontalCenter: parent.horizontalCenter
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            text: deal.game.mixLine
            font.pixelSize: 14
            color: VM.textSecondary
        }

        PressableStyle {
            objectName: "intruDealDone"
            anchors.horizontalCenter: parent.horizontalCenter
            onClicked: deal.game.acknowledgeDeal()
            contentItem: Rectangle {
                implicitWidth: doneText.implicitWidth + 68
                implicitHeight: 50
                radius: 25
                color: VM.gamesAccent
                KitText {
                    id: doneText
                    anchors.centerIn: parent
                    text: "C'est retenu"
                    font.pixelSize: 16
                    font.weight: Font.Bold
                    color: VM.bg
                }
            }
        }
    }
}

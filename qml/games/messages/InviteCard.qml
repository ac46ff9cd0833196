import QtQuick
import Velmorra
import Velmorra.Shell

// A game invitation in the thread: the game, its room and summary, and
// "Rejoindre" on a received one.
Rectangle {
    id: card
    objectName: "inviteCard"
    property var game
    property string detail
    property string code
    property bool fromMe: false
    property var store

    width: 286
    height: column.implicitHeight + 28
    radius: 24
    color: VM.surfaceHigh
    border.width: 1
    border.color: Qt.rgba(VM.gamesAccent.r, VM.gamesAccent.g, VM.gamesAccent.b, 0.4)

    Column {
        id: column
        x: 14
        y: 14
        width: parent.width - 28
        spacing: 14
        Row {
            spacing: 12
            Rectangle {
                width: 44; height: 44; radius: 14
                color: Qt.rgba(VM.gamesAccent.r, VM.gamesAccent.g, VM.gamesAccent.b, 0.14)
                SymbolImage {
                    anchors.centerIn: parent
                    name: card.game ? card.game.symbol : ""
                    size: 22; font.weight: Font.Light; color: VM.gamesAccent
                }
            }
            Column {
                width: column.width - 56
                spacing: 2
                KitText {
                    text: "INVITATION"
                    font.pixelSize: 10; font.weight: Font.DemiBold; font.letterSpacing: 1.2
                    color: VM.gamesAccent
                }
                KitText {
                    text: card.game ? card.game.title : ""
                    font.pixelSize: 18; font.weight: Font.Bold
                }
                KitText {
                    width: parent.width
                    text: card.detail + " · " + (card.game ? card.game.summary : "")
                    font.pixelSize: 13
                    color: VM.textSecondary
                    elide: Text.ElideRight
                    maximumLineCount: 1
                }
            }
        }
        Row {
            visible: card.fromMe
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: 6
            SymbolImage { name: "paperplane.fill"; size: 11; color: VM.textSecondary; anchors.verticalCenter: parent.verticalCenter }
            KitText { text: "Invitation envoyée"; font.pixelSize: 13; font.weight: Font.Medium; color: VM.textSecondary }
        }
        KeyboardPressable {
            objectName: "joinInvite"
            visible: !card.fromMe
            width: parent.width
            onClicked: {
                Haptics.impact("medium")
                card.store.joinInvite(card.code)
            }
            contentItem: Rectangle {
                implicitHeight: 42
                radius: 21
                color: VM.gamesAccent
                KitText {
                    anchors.centerIn: parent
                    text: "Rejoindre"
                    font.pixelSize: 15; font.weight: Font.Bold
                    color: VM.bg
                }
            }
        }
    }
}

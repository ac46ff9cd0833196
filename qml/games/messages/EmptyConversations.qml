import QtQuick
import Velmorra
import Velmorra.Shell

// What the list shows before the first conversation.
Column {
    objectName: "emptyConversations"
    spacing: 10
    topPadding: 56
    bottomPadding: 56
    SymbolImage {
        anchors.horizontalCenter: parent.horizontalCenter
        name: "bubble.left"; size: 34; font.weight: Font.Thin; color: VM.gamesAccent
    }
    KitText {
        anchors.horizontalCenter: parent.horizontalCenter
        text: "Pas encore de discussion"
        font.pixelSize: 17; font.weight: Font.DemiBold
    }
    KitText {
        width: parent.width - 40
        anchors.horizontalCenter: parent.horizontalCenter
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        text: "Écris à un ami pour lancer une partie ensemble."
        font.pixelSize: 14; color: VM.textSecondary
    }
}

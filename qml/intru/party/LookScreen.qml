import QtQuick
import Velmorra
import Velmorra.Shell
import Velmorra.Intru

// One player alone with the phone turns their secret card, reads it and
// hides it; the model reports `done` once the card is hidden.
Item {
    id: root
    property var player
    property string role
    property string theme
    signal done()

    IntruPartyLookModel {
        id: look
        name: root.player ? root.player.name : ""
        role: root.role
        theme: root.theme
        onDone: root.done()
    }

    Column {
        anchors.fill: parent
        readonly property real gap: Math.max(10, (height - heading.height - cardBox.height - button.height) / 3)
        Item { width: 1; height: parent.gap }
        ScreenTitle {
            id: heading
            objectName: "look"
            kicker: look.kicker
            title: look.title
            subtitle: look.subtitle
        }
        Item { width: 1; height: parent.gap }
        Item {
            id: cardBox
            width: parent.width
            height: card.height
            IntruSecretCard {
                id: card
                objectName: "secretCard"
                anchors.horizontalCenter: parent.horizontalCenter
                width: 250
                word: root.player ? root.player.word : ""
                role: root.role
                faceUp: look.faceUp
                TapHandler { onTapped: look.tapCard() }
            }
        }
        Item { width: 1; height: parent.gap }
        PrimaryButton {
            id: button
            objectName: "lookButton"
            title: look.buttonTitle
            symbol: look.buttonSymbol
            onClicked: look.press()
        }
    }
}

import QtQuick
import Velmorra
import Velmorra.Shell
import Velmorra.Friends

// A suggested player's card: avatar and name open the player card, the pill
// sends or withdraws a request, the cross hides the card.
VmCard {
    id: card
    property var person
    property var store
    property var actions
    signal open()
    signal dismiss()

    width: 138
    height: column.implicitHeight + 32
    radius: 24
    fill: VM.surface

    Column {
        id: column
        y: 16
        width: parent.width
        spacing: 10
        KeyboardPressable {
            ringRadius: 16
            anchors.horizontalCenter: parent.horizontalCenter
            onClicked: card.open()
            contentItem: Column {
                spacing: 8
                Avatar { anchors.horizontalCenter: parent.horizontalCenter; name: card.person.name; size: 60 }
                Column {
                    spacing: 2
                    anchors.horizontalCenter: parent.horizontalCenter
                    KitText {
                        objectName: "suggestionName"
                        width: 118
                        text: card.person.name
                        font.pixelSize: 15; font.weight: Font.DemiBold
                        horizontalAlignment: Text.AlignHCenter
                        elide: Text.ElideRight
                    }
                    KitText {
                        width: 118
                        text: Friends.inCommon(card.person.mutual)
                        font.pixelSize: 12; color: VM.textSecondary
                        horizontalAlignment: Text.AlignHCenter
                    }
                }
            }
        }
        AddButton {
            anchors.horizontalCenter: parent.horizontalCenter
            isSent: card.store ? card.store.sentRequests.indexOf(card.person.id) >= 0 : false
            onClicked: card.actions.toggleRequest(card.person.id)
        }
    }
    MouseArea {
        objectName: "dismissSuggestion"
        anchors.right: parent.right
        width: 30
        height: 30
        Accessible.name: "Masquer " + card.person.name
        onClicked: { card.actions.select(); card.dismiss() }
        SymbolImage { anchors.centerIn: parent; name: "xmark"; size: 10; font.weight: Font.Bold; color: VM.textTertiary }
        KeyboardArea { ringRadius: width / 2; onActivated: { card.actions.select(); card.dismiss() } }
    }
}

import QtQuick
import Velmorra
import Velmorra.Shell

// The whole activity feed, in the store's order.
Item {
    id: sheet
    property var store
    property var page
    property var actions
    signal close()

    Item {
        id: header
        width: parent.width
        height: 26 + 40 + 14
        Row {
            x: 20
            y: 26
            KitText { text: "Activité"; font.pixelSize: 26; font.weight: Font.Black }
            KitText { text: "."; font.pixelSize: 26; font.weight: Font.Black; color: VM.gamesAccent }
        }
        CircleGlassButton {
            objectName: "activityClose"
            x: parent.width - 60
            y: 26
            symbol: "xmark"
            label: "Fermer"
            onClicked: sheet.close()
        }
    }
    Flickable {
        anchors.top: header.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        contentHeight: card.implicitHeight + 24
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        GroupCard {
            id: card
            width: parent.width
            Repeater {
                model: sheet.page ? sheet.page.feed : null
                Column {
                    required property int index
                    required property var record
                    width: parent ? parent.width : 0
                    RowDivider { visible: index > 0 }
                    FeedRow { width: parent.width; item: record; store: sheet.store; actions: sheet.actions }
                }
            }
        }
    }
}

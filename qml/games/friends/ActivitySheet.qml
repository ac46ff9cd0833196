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
        id: flick
        objectName: "activityScroll"
        anchors.top: header.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        contentHeight: card.implicitHeight + 24
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        LazyGroupCard {
            id: card
            objectName: "activityList"
            width: parent.width
            scroll: flick
            rows: sheet.page ? sheet.page.feed : null
            // A row is as tall as its sentence, of one line or more, whose
            // width follows the GG button's: measured on a row like the
            // others, so that the page knows its whole length before the
            // rows are made.
            probe: Component { FeedRow { store: sheet.store; actions: sheet.actions } }
            rowHeight: (sheet.store && sheet.store.reacted, index => card.view.heightOf({ item: sheet.page.feed.get(index) }))
            delegate: Item {
                id: feedSlot
                objectName: "feed_" + record.id
                required property int index
                required property var record
                width: ListView.view.width
                height: ListView.view.heightAt(feedSlot.index)
                RowDivider { y: -height; visible: feedSlot.index > 0 }
                FeedRow { width: parent.width; height: parent.height; item: feedSlot.record; store: sheet.store; actions: sheet.actions }
            }
        }
    }
}

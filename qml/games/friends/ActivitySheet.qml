import QtQuick
import Velmorra
import Velmorra.Shell
import Velmorra.Friends

// The whole activity feed, in the store's order.
Item {
    id: sheet
    property var store
    property var page
    property var actions
    signal close()

    function rowHeight(item) {
        const clapped = sheet.store ? sheet.store.reacted.indexOf(item.id) >= 0 : false
        clap.name = clapped ? "hands.clap.fill" : "hands.clap"
        const gg = clap.implicitWidth + 5 + ggCount.widthOf(String(item.baseCount + (clapped ? 1 : 0))) + 22
        const width = card.view.width - (16 + 42 + 14) - 16 - gg - 14
        const texts = sentence.heightOf(Friends.feedSentence(item.name, item.text, sentence.font, width), width) + 3
                      + ago.heightOf("il y a", width)
        return Math.max(42, texts) + 24
    }
    TextProbe {
        id: sentence
        wrapMode: Text.Wrap
        textFormat: Text.StyledText
        font.pixelSize: 15
    }
    TextProbe { id: ago; font.pixelSize: 12 }
    TextProbe { id: ggCount; font.pixelSize: 13; font.weight: Font.DemiBold }
    SymbolImage { id: clap; visible: false; size: 13; font.weight: Font.DemiBold }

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
            // width follows the GG button's (`FeedRow`): measured on its
            // texts, so that the page knows its whole length before the rows
            // are made.
            rowHeight: (sheet.store && sheet.store.reacted, index => sheet.rowHeight(sheet.page.feed.get(index)))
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

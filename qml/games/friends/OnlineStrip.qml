import QtQuick
import Velmorra
import Velmorra.Shell

// The friends who are online or playing, playing first, then favourites,
// then by name.
Column {
    id: strip
    property var page
    property var actions
    signal open(var friend)

    spacing: 12
    SectionLabel { caption: "En ligne · " + (strip.page ? strip.page.onlineCount : 0) }
    ListView {
        objectName: "onlineStrip"
        width: parent.width
        height: 56 + 6 + 16 + 6 + 14
        orientation: ListView.Horizontal
        spacing: 14
        leftMargin: 20
        rightMargin: 20
        boundsBehavior: Flickable.StopAtBounds
        // Discs are made as they come into sight, none ahead of it: a disc
        // made ahead over several frames, while its friend goes offline,
        // leaves the view asking for a place the strip no longer has.
        cacheBuffer: 0
        // A hidden strip (its tab not shown) keeps no card.
        model: visible && strip.page ? strip.page.strip : null
        delegate: KeyboardPressable {
            id: item
            ringRadius: 16
            required property var record
            readonly property bool playing: record.status.kind === 1
            objectName: "strip_" + record.id
            width: 70
            Accessible.name: record.name + ", " + (playing ? record.status.text : "En ligne")
            onClicked: { strip.actions.select(); strip.open(record) }
            contentItem: Column {
                spacing: 6
                Item {
                    width: 70; height: 56
                    Avatar { anchors.centerIn: parent; name: item.record.name; size: 56; showsOnline: true }
                    Rectangle {
                        objectName: "playingRing"
                        visible: item.playing
                        anchors.centerIn: parent
                        width: 62; height: 62; radius: 31
                        color: "transparent"
                        border.width: 2
                        border.color: VM.gamesAccent
                    }
                }
                KitText {
                    objectName: "stripName"
                    width: 70
                    text: item.record.name
                    font.pixelSize: 12; font.weight: Font.DemiBold
                    horizontalAlignment: Text.AlignHCenter
                    elide: Text.ElideRight
                }
                KitText {
                    width: 70
                    text: item.playing ? item.record.status.text : "En ligne"
                    color: item.playing ? VM.gamesAccent : VM.jadeBright
                    font.pixelSize: 11
                    horizontalAlignment: Text.AlignHCenter
                    elide: Text.ElideRight
                }
            }
        }
    }
}

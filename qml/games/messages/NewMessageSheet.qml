import QtQuick
import QtQuick.Controls
import Velmorra
import Velmorra.Shell

// Picks the friend to write to: a search that narrows the friends as it is
// typed, connected friends first. Opens at half height, dragged to full.
BottomSheet {
    id: sheet
    property var page
    signal picked(string id)

    detent: "mediumLarge"
    onOpened: search.text = ""

    readonly property var friends: page ? (page.revision, page.newMessageFriends(search.text)) : []
    readonly property bool hasFriends: page && page.store && page.store.friends.length > 0
    MessageRowHeights { id: rowHeights }

    Column {
        anchors.fill: parent
        spacing: 16
        KitText {
            x: 20
            topPadding: 28
            text: "Nouveau message"
            font.pixelSize: 24; font.weight: Font.Black
        }
        MessageSearchField {
            id: search
            width: parent.width
            fieldHeight: 46
            clearable: false
            placeholder: "À qui ?"
            fieldName: "newMessageSearch"
        }
        Flickable {
            id: flick
            objectName: "newMessageScroll"
            width: parent.width
            height: parent.height - y
            contentHeight: list.implicitHeight + 24
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            Column {
                id: list
                width: parent.width
                KitText {
                    objectName: "newMessageEmpty"
                    visible: sheet.friends.length === 0
                    width: parent.width
                    topPadding: 30
                    horizontalAlignment: Text.AlignHCenter
                    text: sheet.hasFriends ? "Aucun ami ne correspond." : "Ajoute des amis pour leur écrire."
                    font.pixelSize: 14; color: VM.textSecondary
                }
                LazyGroupCard {
                    id: pickList
                    objectName: "newMessageList"
                    visible: sheet.friends.length > 0
                    width: parent.width
                    scroll: flick
                    rows: sheet.friends
                    // A connected friend has a line more under the name.
                    rowHeight: index => rowHeights.friendPick(sheet.friends[index], true, "chevron.right", pickList.view.width)
                    delegate: Item {
                        id: pickSlot
                        required property int index
                        required property var modelData
                        width: ListView.view.width
                        height: ListView.view.heightAt(pickSlot.index)
                        RowDivider { y: -height; visible: pickSlot.index > 0 }
                        FriendPickRow {
                            objectName: "pick-" + pickSlot.modelData.id
                            width: parent.width
                            height: parent.height
                            record: pickSlot.modelData
                            showsPresenceLine: true
                            onClicked: sheet.picked(pickSlot.modelData.id)
                        }
                    }
                }
            }
        }
    }
}

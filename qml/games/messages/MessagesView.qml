import QtQuick
import QtQuick.Controls
import Velmorra
import Velmorra.Shell
import Velmorra.Messages

// The "Messages" tab: the conversation list with its search, online strip,
// filter chips and new-chat suggestions, and the chats pushed on the tab's
// stack, which follows the store's `messagesPath` both ways.
Item {
    id: view
    objectName: "messagesTab"
    property var store
    // Whether the tab can be seen: nothing lies over it and its window shows.
    property bool seen: true

    WindowSight {
        id: sight
        window: view.Window.window
    }
    // A large sheet lies over the open chat whole.
    property bool chatCovered: false
    // The store marks a chat read by looking only while someone looks at it:
    // its window is the active one and no large sheet hides it.
    Binding {
        target: view.store
        when: !!view.store
        property: "messagesSeen"
        value: view.seen && sight.looked && !view.chatCovered
    }

    ConversationsPage { id: page; store: view.store }
    MessageRowHeights { id: rowHeights }

    NavigationStack {
        id: nav
        objectName: "messagesStack"
        anchors.fill: parent
        routes: view.store ? view.store.messagesPath : []
        onRoutesEdited: shorter => view.store.messagesPath = shorter
        pageFor: function (route) { return { component: chatPage, properties: { friendId: route } } }
        root: listPage
    }

    Component {
        id: chatPage
        ChatView {
            store: view.store
            seen: view.seen
            onBack: nav.back()
            onCoveredChanged: view.chatCovered = covered
            Component.onDestruction: if (covered) view.chatCovered = false
        }
    }

    NewMessageSheet {
        id: newSheet
        objectName: "newMessageSheet"
        page: page
        onPicked: id => {
            newSheet.close()
            page.openChat(id)
        }
    }

    Component {
        id: listPage
        Item {
            GamesBackground { anchors.fill: parent }
            Flickable {
                id: flick
                objectName: "messagesScroll"
                anchors.fill: parent
                contentHeight: column.implicitHeight
                boundsBehavior: Flickable.StopAtBounds
                onMovementStarted: search.field.focus = false

                TapHandler {
                    gesturePolicy: TapHandler.DragThreshold
                    onTapped: search.field.focus = false
                }

                Column {
                    id: column
                    width: parent.width
                    topPadding: 8
                    bottomPadding: 24
                    spacing: 20

                    GamesTopBar {
                        width: parent.width
                        trailing: CircleGlassButton {
                            objectName: "newMessageButton"
                            symbol: "square.and.pencil"
                            label: "Nouveau message"
                            onClicked: newSheet.open()
                        }
                    }

                    TabEntrance {
                        width: parent.width
                        height: group.implicitHeight
                        tab: "messages"
                        selectedTab: view.store && view.store.tab === 2 ? "messages" : ""

                        Column {
                            id: group
                            width: parent.width
                            spacing: 20

                            TitleBlock {
                                width: parent.width
                                title: "Messages"
                                subtitle: page.subtitle
                            }

                            MessageSearchField {
                                id: search
                                width: parent.width
                                placeholder: "Rechercher une discussion"
                                fieldName: "conversationSearch"
                                onTextChanged: page.query = text
                            }

                            ChatStrip {
                                width: parent.width
                                visible: !page.isSearching && page.strip.count > 0
                                // Hidden (its tab not shown), the strip keeps no friend.
                                model: visible ? page.strip : null
                                onPicked: id => {
                                    Haptics.selection()
                                    page.openChat(id)
                                }
                            }

                            EmptyConversations {
                                width: parent.width
                                visible: page.showsEmptyState
                            }

                            Row {
                                objectName: "unreadChips"
                                x: 20
                                spacing: 8
                                visible: !page.showsEmptyState && !page.isSearching
                                FilterChip {
                                    objectName: "allChip"
                                    title: "Toutes"
                                    selected: !page.unreadOnly
                                    onClicked: { Haptics.selection(); page.unreadOnly = false }
                                }
                                FilterChip {
                                    objectName: "unreadChip"
                                    title: page.unreadChip
                                    selected: page.unreadOnly
                                    onClicked: { Haptics.selection(); page.unreadOnly = true }
                                }
                            }

                            LazyGroupCard {
                                id: conversationList
                                objectName: "conversationList"
                                width: parent.width
                                visible: !page.showsEmptyState && page.conversations.count > 0
                                scroll: flick
                                rows: page.conversations
                                // Rows are measured on their texts, so that
                                // the page knows its whole length before the
                                // rows are made. A new day turns times into
                                // "Hier" or dates, of other widths.
                                rowHeight: (rowHeights.today, index => rowHeights.conversation(page.conversations.get(index).info, conversationList.view.width))
                                delegate: Item {
                                    id: conversationSlot
                                    required property int index
                                    required property string key
                                    required property var record
                                    width: ListView.view.width
                                    height: ListView.view.heightAt(conversationSlot.index)
                                    RowDivider { y: -height; visible: conversationSlot.index > 0 }
                                    ConversationRow {
                                        objectName: "conversation-" + conversationSlot.key
                                        width: parent.width
                                        height: parent.height
                                        friendId: conversationSlot.key
                                        info: conversationSlot.record.info
                                        TapHandler {
                                            onTapped: view.store.messagesPath = view.store.messagesPath.concat([parent.friendId])
                                        }
                                        KeyboardArea {
                                            ringRadius: 12
                                            onActivated: view.store.messagesPath = view.store.messagesPath.concat([parent.friendId])
                                        }
                                    }
                                }
                            }

                            KitText {
                                objectName: "conversationListText"
                                width: parent.width
                                topPadding: 26
                                bottomPadding: 26
                                horizontalAlignment: Text.AlignHCenter
                                visible: (page.isSearching || !page.showsEmptyState) && page.conversations.count === 0
                                text: page.listText
                                font.pixelSize: 14
                                color: VM.textSecondary
                                wrapMode: Text.Wrap
                            }

                            Column {
                                width: parent.width
                                spacing: 10
                                visible: page.newChats.count > 0
                                SectionLabel { caption: "Nouvelle discussion" }
                                LazyGroupCard {
                                    id: newChatList
                                    objectName: "newChatList"
                                    width: parent.width
                                    scroll: flick
                                    rows: page.newChats
                                    rowHeight: index => rowHeights.friendPick(page.newChats.get(index), false, "square.and.pencil", newChatList.view.width)
                                    delegate: Item {
                                        id: newChatSlot
                                        required property int index
                                        required property string key
                                        required property var record
                                        width: ListView.view.width
                                        height: ListView.view.heightAt(newChatSlot.index)
                                        RowDivider { y: -height; visible: newChatSlot.index > 0 }
                                        FriendPickRow {
                                            objectName: "newChat-" + newChatSlot.key
                                            width: parent.width
                                            height: parent.height
                                            record: newChatSlot.record
                                            trailingSymbol: "square.and.pencil"
                                            onClicked: page.openChat(newChatSlot.key)
                                        }
                                    }
                                }
                            }
                        }
                    }

                    PrototypeNote { anchors.horizontalCenter: parent.horizontalCenter }
                }
            }
        }
    }
}

import QtQuick
import Velmorra
import Velmorra.Shell
import Velmorra.Friends

// The friends tab: the title and its line, the player search and either its
// results or the overview (requests banner, Facebook, online strip,
// suggestions, activity, the friend list under its pinned filter header).
// The requests page is pushed on the tab's own stack.
Item {
    id: view
    objectName: "friendsTab"
    property var store
    property bool showRequests: false

    FriendsPage { id: friendsPage; store: view.store }
    FriendActions { id: friendActions; store: view.store }

    function openCard(record) {
        cardHost.show(friendActions.targetOf(record))
    }

    NavigationStack {
        anchors.fill: parent
        routes: view.showRequests ? ["requests"] : []
        onRoutesEdited: shorter => view.showRequests = shorter.length > 0
        pageFor: function (route) { return { component: requestsPage } }
        root: rootPage
    }

    Component {
        id: requestsPage
        FriendRequestsView {
            store: view.store
            actions: friendActions
            onBack: view.showRequests = false
        }
    }

    Component {
        id: rootPage
        Item {
            GamesBackground { anchors.fill: parent }
            Flickable {
                id: flick
                objectName: "friendsScroll"
                anchors.fill: parent
                contentHeight: column.implicitHeight
                boundsBehavior: Flickable.StopAtBounds

                Column {
                    id: column
                    width: parent.width
                    topPadding: 8
                    bottomPadding: 24
                    spacing: 22

                    GamesTopBar {
                        width: parent.width
                        trailing: CircleGlassButton {
                            objectName: "addFriendButton"
                            symbol: "person.badge.plus"
                            label: "Ajouter un ami"
                            onClicked: addSheet.open()
                        }
                    }

                    TabEntrance {
                        id: entrance
                        objectName: "friendsEntrance"
                        width: parent.width
                        height: group.implicitHeight
                        tab: "friends"
                        selectedTab: view.store && view.store.tab === 1 ? "friends" : ""

                        Column {
                            id: group
                            width: parent.width
                            spacing: 22

                            TitleBlock {
                                objectName: "friendsTitle"
                                width: parent.width
                                title: "Amis"
                                subtitle: friendsPage.subtitle
                            }
                            SearchBar {
                                id: search
                                width: parent.width
                                onTextChanged: friendsPage.query = text
                            }

                            Column {
                                id: results
                                objectName: "searchResults"
                                visible: friendsPage.isSearching
                                width: parent.width
                                spacing: 22

                                Column {
                                    visible: friendsPage.noResults
                                    x: 32
                                    width: parent.width - 64
                                    topPadding: 40
                                    bottomPadding: 40
                                    spacing: 10
                                    SymbolImage { anchors.horizontalCenter: parent.horizontalCenter; name: "magnifyingglass"; size: 32; font.weight: Font.Thin; color: VM.gamesAccent }
                                    KitText { anchors.horizontalCenter: parent.horizontalCenter; text: "Aucun joueur trouvé"; font.pixelSize: 17; font.weight: Font.DemiBold }
                                    KitText {
                                        width: parent.width
                                        text: "Vérifie l'orthographe, ou invite-le avec ton lien."
                                        font.pixelSize: 14; color: VM.textSecondary
                                        horizontalAlignment: Text.AlignHCenter; wrapMode: Text.Wrap
                                    }
                                    KeyboardPressable {
                                        objectName: "shareFromNoResult"
                                        anchors.horizontalCenter: parent.horizontalCenter
                                        onClicked: addSheet.open()
                                        contentItem: Rectangle {
                                            implicitWidth: shareText.implicitWidth + 44
                                            implicitHeight: 44
                                            radius: 22
                                            color: VM.gamesAccent
                                            KitText { id: shareText; anchors.centerIn: parent; text: "Partager mon lien"; font.pixelSize: 15; font.weight: Font.Bold; color: VM.bg }
                                        }
                                    }
                                }

                                Column {
                                    visible: friendsPage.friendResults.count > 0
                                    width: parent.width
                                    spacing: 10
                                    SectionLabel { caption: "Mes amis" }
                                    LazyGroupCard {
                                        objectName: "friendResultRows"
                                        width: parent.width
                                        scroll: flick
                                        rows: friendsPage.friendResults
                                        // A friend's row (`FriendRow`): its avatar and padding.
                                        rowHeight: 46 + 24
                                        // A friend who goes leaves the row under the pointer where it is.
                                        view.keepsPlace: true
                                        // Rows are made as they come into sight, none ahead of it: a
                                        // row made ahead over several frames, while the search changes,
                                        // leaves the view asking for a place it no longer has.
                                        view.cacheBuffer: 0
                                        delegate: Item {
                                            id: friendSlot
                                            required property int index
                                            required property var record
                                            width: ListView.view.width
                                            height: friendResult.height
                                            RowDivider { y: -height; visible: friendSlot.index > 0 }
                                            FriendRow {
                                                id: friendResult
                                                objectName: "friendResult_" + friendSlot.record.id
                                                width: parent.width
                                                friend: friendSlot.record
                                                store: view.store
                                                actions: friendActions
                                                onOpen: view.openCard(friendSlot.record)
                                            }
                                        }
                                    }
                                }
                                Column {
                                    visible: friendsPage.peopleResults.count > 0
                                    width: parent.width
                                    spacing: 10
                                    SectionLabel { caption: "Sur VELMORRA" }
                                    LazyGroupCard {
                                        objectName: "peopleResultRows"
                                        width: parent.width
                                        scroll: flick
                                        rows: friendsPage.peopleResults
                                        delegate: Item {
                                            id: personSlot
                                            required property int index
                                            required property var record
                                            width: ListView.view.width
                                            height: personRow.height
                                            RowDivider { y: -height; visible: personSlot.index > 0 }
                                            PersonRow {
                                                id: personRow
                                                objectName: "personRow_" + personSlot.record.id
                                                width: parent.width
                                                person: personSlot.record
                                                store: view.store
                                                actions: friendActions
                                                onOpen: view.openCard(personSlot.record)
                                            }
                                        }
                                    }
                                }
                            }

                            Column {
                                id: overview
                                objectName: "overview"
                                visible: !friendsPage.isSearching
                                width: parent.width
                                spacing: 22

                                SpringReveal {
                                    width: parent.width
                                    shown: friendsPage.bannerShown
                                    RequestsBanner {
                                        objectName: "requestsBanner"
                                        width: parent.width
                                        page: friendsPage
                                        actions: friendActions
                                        onOpen: view.showRequests = true
                                    }
                                }

                                FacebookSection {
                                    width: parent.width
                                    store: view.store
                                    actions: friendActions
                                    onOpen: person => view.openCard(person)
                                }

                                SpringReveal {
                                    width: parent.width
                                    shown: friendsPage.onlineCount > 0
                                    OnlineStrip {
                                        width: parent.width
                                        page: friendsPage
                                        actions: friendActions
                                        onOpen: friend => view.openCard(friend)
                                    }
                                }

                                Column {
                                    objectName: "suggestions"
                                    visible: friendsPage.suggestions.count > 0
                                    width: parent.width
                                    spacing: 12
                                    SectionLabel { caption: "Tu les connais peut-être" }
                                    ListView {
                                        objectName: "suggestionRow"
                                        width: parent.width
                                        height: 200
                                        orientation: ListView.Horizontal
                                        spacing: 12
                                        leftMargin: 20
                                        rightMargin: 20
                                        boundsBehavior: Flickable.StopAtBounds
                                        // Cards are made as they come into sight, none ahead of it:
                                        // a card made ahead over several frames, while its person
                                        // goes, leaves the view asking for a place the row no
                                        // longer has.
                                        cacheBuffer: 0
                                        // Hidden (its tab not shown), the row keeps no card.
                                        model: visible ? friendsPage.suggestions : null
                                        delegate: SuggestionCard {
                                            required property var record
                                            objectName: "suggestion_" + record.id
                                            person: record
                                            store: view.store
                                            actions: friendActions
                                            onOpen: view.openCard(record)
                                            onDismiss: friendsPage.hideSuggestion(record.id)
                                        }
                                    }
                                }

                                Column {
                                    objectName: "activity"
                                    visible: friendsPage.feedPreview.count > 0
                                    width: parent.width
                                    spacing: 10
                                    Item {
                                        width: parent.width
                                        height: 24
                                        SectionLabel { anchors.verticalCenter: parent.verticalCenter; caption: "Activité" }
                                        KeyboardPressable {
                                            objectName: "seeAllActivity"
                                            visible: friendsPage.showsAllFeed
                                            anchors.right: parent.right
                                            anchors.rightMargin: 24
                                            anchors.verticalCenter: parent.verticalCenter
                                            onClicked: { friendActions.select(); activitySheet.open() }
                                            contentItem: KitText { text: "Tout voir"; font.pixelSize: 13; font.weight: Font.DemiBold; color: VM.gamesAccent }
                                        }
                                    }
                                    GroupCard {
                                        width: parent.width
                                        Repeater {
                                            model: friendsPage.feedPreview
                                            Column {
                                                required property int index
                                                required property var record
                                                width: parent ? parent.width : 0
                                                RowDivider { visible: index > 0 }
                                                FeedRow { width: parent.width; item: record; store: view.store; actions: friendActions }
                                            }
                                        }
                                    }
                                }

                                Column {
                                    objectName: "noFriends"
                                    visible: !friendsPage.hasFriends
                                    x: 28
                                    width: parent.width - 56
                                    topPadding: 28
                                    bottomPadding: 28
                                    spacing: 8
                                    SymbolImage { anchors.horizontalCenter: parent.horizontalCenter; name: "person.2"; size: 30; font.weight: Font.Thin; color: VM.gamesAccent }
                                    KitText { anchors.horizontalCenter: parent.horizontalCenter; text: "Pas encore d'amis"; font.pixelSize: 17; font.weight: Font.DemiBold }
                                    KitText {
                                        width: parent.width
                                        text: "Cherche un pseudo plus haut, ou partage ton lien pour que tes proches t'ajoutent."
                                        font.pixelSize: 14; color: VM.textSecondary
                                        horizontalAlignment: Text.AlignHCenter; wrapMode: Text.Wrap
                                    }
                                }

                                Column {
                                    id: friendsSection
                                    objectName: "friendsSection"
                                    visible: friendsPage.hasFriends
                                    width: parent.width

                                    // Room for the header, which is laid over the list to stay pinned
                                    // at the page's top edge; the keyboard reaches its chips before the
                                    // rows, as they read.
                                    Item {
                                        width: parent.width
                                        height: pinned.height
                                        z: 1
                                        FilterHeader {
                                            id: pinned
                                            objectName: "filterHeader"
                                            width: parent.width
                                            readonly property real sectionTop: entrance.y + overview.y + friendsSection.y
                                            y: Math.max(0, Math.min(flick.contentY - sectionTop, friendsSection.height - height))
                                            filter: friendsPage.filter
                                            counts: friendsPage.counts
                                            onPicked: key => { friendActions.select(); friendsPage.filter = key }
                                        }
                                    }
                                    FriendList {
                                        id: friendList
                                        width: parent.width
                                        scroll: flick
                                        model: friendsPage.friends
                                        store: view.store
                                        actions: friendActions
                                        onOpen: friend => view.openCard(friend)
                                        // Her row keeps its place in the order while the pointer rests on it.
                                        onPointedKeyChanged: friendsPage.held = pointedKey
                                        Component.onDestruction: friendsPage.held = ""
                                        // Where the page cannot scroll to keep her, the whole order waits:
                                        // the page tells how far it can scroll whenever that changes. Its
                                        // end is where the list's whole length puts it, the card following
                                        // that length with a spring.
                                        function tellRoom() {
                                            const end = flick.originY + flick.contentHeight - height + fullHeight - flick.height
                                            friendsPage.setScrollRoom(flick.contentY - flick.originY, end - flick.contentY, rowPitch)
                                        }
                                        onFullHeightChanged: tellRoom()
                                        Connections {
                                            target: flick
                                            function onContentYChanged() { friendList.tellRoom() }
                                            function onContentHeightChanged() { friendList.tellRoom() }
                                            function onOriginYChanged() { friendList.tellRoom() }
                                            function onHeightChanged() { friendList.tellRoom() }
                                        }
                                        Component.onCompleted: tellRoom()
                                    }
                                    KitText {
                                        objectName: "emptyFilter"
                                        visible: friendsPage.friends.count === 0
                                        width: parent.width
                                        topPadding: 28
                                        bottomPadding: 28
                                        horizontalAlignment: Text.AlignHCenter
                                        font.pixelSize: 14
                                        color: VM.textSecondary
                                        text: friendsPage.filter === "online" ? "Aucun ami en ligne pour l'instant."
                                            : friendsPage.filter === "playing" ? "Personne ne joue en ce moment."
                                            : "Maintiens un ami pour l'ajouter à tes favoris."
                                    }
                                }

                                PrototypeNote { anchors.horizontalCenter: parent.horizontalCenter }
                            }
                        }
                    }
                }
            }
        }
    }

    BottomSheet {
        id: addSheet
        objectName: "addFriendSheet"
        detent: "medium"
        AddFriendSheet { anchors.fill: parent; store: view.store; onClose: addSheet.close() }
    }

    BottomSheet {
        id: activitySheet
        objectName: "activitySheet"
        detent: "large"
        ActivitySheet { anchors.fill: parent; store: view.store; page: friendsPage; actions: friendActions; onClose: activitySheet.close() }
    }

    PlayerCardHost { id: cardHost; store: view.store }
}

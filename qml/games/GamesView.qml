import QtQuick
import Velmorra
import Velmorra.Shell
import Velmorra.Hub

// The games universe's root: owns the games store of this opening, shows
// the five tabs, and lays the stake-mode teaser (z 1) and the toast (z 2)
// over them. Sheets and the session cover follow the store's state.
Item {
    id: view
    property var auth
    signal close()

    GamesStoreHost { id: host }
    readonly property var store: host.store

    readonly property var tabs: [
        { title: "Jouer", symbol: "gamecontroller" },
        { title: "Amis", symbol: "person.2" },
        { title: "Messages", symbol: "bubble.left" },
        { title: "Classement", symbol: "trophy" },
        { title: "Profil", symbol: "person.crop.circle" }
    ]

    function badge(index) {
        if (!store)
            return ""
        if (index === 1)
            return Hub.tabBadge(store.requestCount)
        if (index === 2)
            return Hub.tabBadge(store.totalUnread)
        return ""
    }

    // Every time the shell is shown: the account signed in at that moment.
    function load() {
        if (store && auth && auth.signedIn)
            store.load(auth.user)
    }
    Component.onCompleted: load()
    onVisibleChanged: if (visible) load()

    Item {
        id: pages
        anchors.top: parent.top
        anchors.bottom: tabBar.top
        width: parent.width

        Loader {
            objectName: "playTab"
            anchors.fill: parent
            visible: view.store && view.store.tab === 0
            sourceComponent: GamesHomeView {
                store: view.store
                onClose: view.close()
            }
        }
        FriendsView { anchors.fill: parent; store: view.store; visible: view.store && view.store.tab === 1 }
        MessagesView { anchors.fill: parent; visible: view.store && view.store.tab === 2 }
        RankingView { anchors.fill: parent; visible: view.store && view.store.tab === 3 }
        ProfileView { anchors.fill: parent; visible: view.store && view.store.tab === 4 }
    }

    GamesTabBar {
        id: tabBar
        anchors.bottom: parent.bottom
        width: parent.width
        tabs: view.tabs
        selected: view.store ? view.store.tab : 0
        badgeFor: view.badge
        onPicked: index => { if (view.store) view.store.tab = index }
    }

    Loader {
        id: teaser
        objectName: "teaserLoader"
        anchors.fill: parent
        z: 1
        // Follows on the next turn of the event loop: the teaser's own switch
        // turns it off, and must not be torn down under its own tap.
        readonly property bool wanted: view.store ? view.store.stakeMode : false
        active: false
        onWantedChanged: Qt.callLater(follow)
        function follow() { active = wanted }
        sourceComponent: StakeModeView { store: view.store }
    }

    Item {
        objectName: "toastLayer"
        z: 2
        width: parent.width
        height: toastView.implicitHeight
        readonly property string message: view.store ? view.store.toast : ""
        visible: message !== ""
        y: 6
        ToastView {
            id: toastView
            objectName: "toast"
            width: parent.width
            message: parent.message
        }
    }

    GamesSheetHost {
        store: view.store
    }

    GamesSessionCover {
        anchors.fill: parent
        z: 3
        store: view.store
    }
}

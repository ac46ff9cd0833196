import QtQuick
import Velmorra
import Velmorra.Shell
import Velmorra.Profile

// The profile tab: its own navigation stack, bound both ways to the store's
// profile path, over the profile page; settings and personal information
// are pushed on it.
Item {
    id: view
    objectName: "profileTab"
    property var store
    property var auth
    // Whether the tab can be seen: nothing lies over it and its window shows.
    property bool seen: true
    signal close()

    // The store's path holds 0 for the settings and 1 for personal information.
    readonly property int settingsRoute: 0
    readonly property int personalInfoRoute: 1

    function push(route) {
        if (!store)
            return
        const path = store.profilePath.slice()
        path.push(route)
        store.profilePath = path
    }

    ProfilePage { id: photoPage; store: view.store }

    NavigationStack {
        id: nav
        objectName: "profileStack"
        anchors.fill: parent
        routes: view.store ? view.store.profilePath : []
        onRoutesEdited: shorter => { if (view.store) view.store.profilePath = shorter }
        pageFor: function (route) { return { component: route === view.settingsRoute ? settingsPage : infoPage } }
        root: rootPage
    }

    Component {
        id: rootPage
        ProfileContent {
            store: view.store
            auth: view.auth
            seen: view.seen
            page: photoPage
            onClose: view.close()
            onOpenSettings: view.push(view.settingsRoute)
            onOpenPersonalInfo: view.push(view.personalInfoRoute)
        }
    }
    Component {
        id: settingsPage
        PushedPage {
            objectName: "settingsPage"
            backLabel: "Retour au profil"
            onBack: nav.back()
            SettingsSheet { anchors.fill: parent; store: view.store }
        }
    }
    Component {
        id: infoPage
        PushedPage {
            objectName: "personalInfoPage"
            backLabel: "Retour au profil"
            onBack: nav.back()
            PersonalInfoSheet { anchors.fill: parent; store: view.store }
        }
    }

    PhotoCover {
        store: view.store
        page: photoPage
    }
}

import QtQuick
import Velmorra
import Velmorra.Shell
import Velmorra.Friends
import Velmorra.Hub
import Velmorra.Profile

// The profile page: top bar, header, counters, completion card, Facebook
// row, recent matches, badges, navigation rows and footer, scrolling as one
// column; the sign-out confirmation over it.
Item {
    id: content
    property var store
    property var auth
    property var page
    // Whether someone can see the page: its Facebook row pulses only then.
    property bool seen: true
    signal close()
    signal openSettings()
    signal openPersonalInfo()

    readonly property var account: auth && auth.signedIn ? auth.user : null
    readonly property var progress: store ? store.progress : null
    readonly property var history: progress ? progress.history : []
    readonly property bool complete: account !== null && account.filledProfileFields === account.profileFields.length

    FriendActions { id: friendActions; store: content.store }

    GamesBackground { anchors.fill: parent }
    Flickable {
        objectName: "profileScroll"
        anchors.fill: parent
        contentHeight: column.implicitHeight
        boundsBehavior: Flickable.StopAtBounds

        Column {
            id: column
            width: parent.width
            topPadding: 8
            bottomPadding: 24
            spacing: 26

            GamesTopBar {
                width: parent.width
                trailing: CircleGlassButton {
                    objectName: "profileSettingsButton"
                    symbol: "gearshape"
                    label: "Réglages"
                    onClicked: content.openSettings()
                }
            }

            TabEntrance {
                width: parent.width
                height: sections.implicitHeight
                tab: "profile"
                selectedTab: content.store && content.store.tab === 4 ? "profile" : ""

                Column {
                    id: sections
                    width: parent.width
                    spacing: 26

                    ProfileHeader {
                        width: parent.width
                        store: content.store
                        page: content.page
                        account: content.account
                        onEditPseudo: content.openPersonalInfo()
                    }

                    Row {
                        objectName: "profileCounters"
                        x: 20
                        width: parent.width - 40
                        spacing: 12
                        readonly property real tile: (width - 24) / 3
                        MiniStat { width: parent.tile; value: String(content.progress ? content.progress.played : 0); label: "Parties" }
                        MiniStat { width: parent.tile; value: String(content.progress ? content.progress.wins : 0); label: "Victoires" }
                        MiniStat { width: parent.tile; value: String(content.progress ? content.progress.streak : 0); label: "Série" }
                    }

                    ProfileCompletionCard {
                        visible: content.account !== null && !content.complete
                        width: parent.width
                        filled: content.account ? content.account.filledProfileFields : 0
                        total: content.account ? content.account.profileFields.length : 7
                        onClicked: {
                            content.page.select()
                            content.openPersonalInfo()
                        }
                    }

                    FacebookProfileRow {
                        width: parent.width
                        store: content.store
                        seen: content.seen
                        actions: friendActions
                    }

                    Column {
                        objectName: "recentMatches"
                        width: parent.width
                        spacing: 12
                        ShelfHeader {
                            objectName: "recentHeader"
                            width: parent.width
                            title: "Dernières parties"
                            hasAction: content.history.length > 3
                            onAction: Hub.openSheet(content.store, "history")
                        }
                        Item {
                            visible: content.history.length === 0
                            width: parent.width
                            height: emptyText.implicitHeight + 44
                            VmCard {
                                x: 20
                                width: parent.width - 40
                                height: parent.height
                                radius: 22
                                fill: VM.surface
                                KitText {
                                    id: emptyText
                                    objectName: "noMatchText"
                                    anchors.centerIn: parent
                                    width: parent.width - 32
                                    horizontalAlignment: Text.AlignHCenter
                                    wrapMode: Text.Wrap
                                    text: "Joue ta première partie : elle apparaîtra ici."
                                    font.pixelSize: 14
                                    color: VM.textSecondary
                                }
                            }
                        }
                        GroupCard {
                            visible: content.history.length > 0
                            width: parent.width
                            Repeater {
                                model: content.history.slice(0, 3)
                                Column {
                                    required property int index
                                    required property var modelData
                                    width: parent ? parent.width : 0
                                    RowDivider { visible: index > 0 }
                                    HistoryRow { width: parent.width; record: modelData }
                                }
                            }
                        }
                    }

                    Column {
                        objectName: "badges"
                        width: parent.width
                        spacing: 12
                        ShelfHeader { width: parent.width; title: "Succès" }
                        Row {
                            x: 20
                            width: parent.width - 40
                            spacing: 10
                            Repeater {
                                model: content.progress ? Profile.badges(content.progress) : []
                                BadgeView {
                                    required property var modelData
                                    width: (parent.width - 40) / 5
                                    symbol: modelData.symbol
                                    title: modelData.title
                                    unlocked: modelData.unlocked
                                }
                            }
                        }
                    }

                    Column {
                        width: parent.width
                        spacing: 10
                        SectionLabel { caption: "VELMORRA" }
                        GroupCard {
                            width: parent.width
                            ProfileRow {
                                objectName: "backToHubRow"
                                width: parent.width
                                title: "Retour à VELMORRA"
                                detail: "Changer d'univers"
                                onClicked: {
                                    content.page.softImpact()
                                    content.close()
                                }
                            }
                            RowDivider {}
                            ProfileRow {
                                objectName: "personalInfoRow"
                                width: parent.width
                                symbol: "person.text.rectangle"
                                title: "Informations personnelles"
                                detail: content.complete ? "Profil complet" : "Pseudo, nom, téléphone, adresse"
                                onClicked: content.openPersonalInfo()
                            }
                            RowDivider {}
                            ProfileRow {
                                objectName: "settingsRow"
                                width: parent.width
                                symbol: "gearshape"
                                title: "Réglages"
                                detail: "Sons, notifications, confidentialité"
                                onClicked: content.openSettings()
                            }
                            RowDivider {}
                            KeyboardPressable {
                                objectName: "signOutRow"
                                width: parent.width
                                height: 60
                                onClicked: {
                                    content.page.select()
                                    signOutDialog.open()
                                }
                                contentItem: Item {
                                    Row {
                                        x: 18
                                        anchors.verticalCenter: parent.verticalCenter
                                        spacing: 14
                                        Item {
                                            width: 30; height: 30
                                            SymbolImage { anchors.centerIn: parent; name: "rectangle.portrait.and.arrow.right"; size: 18; color: VM.danger }
                                        }
                                        KitText {
                                            anchors.verticalCenter: parent.verticalCenter
                                            text: "Se déconnecter"
                                            font.pixelSize: 16
                                            font.weight: Font.DemiBold
                                            color: VM.danger
                                        }
                                    }
                                }
                            }
                        }
                    }

                    Column {
                        x: 20
                        width: parent.width - 40
                        spacing: 6
                        KitText {
                            width: parent.width
                            horizontalAlignment: Text.AlignHCenter
                            wrapMode: Text.Wrap
                            text: "VELMORRA Games est gratuit et sans publicité."
                            font.pixelSize: 13
                            font.weight: Font.Medium
                            color: VM.textSecondary
                        }
                        PrototypeNote { width: parent.width }
                    }
                }
            }
        }
    }

    ConfirmDialog {
        id: signOutDialog
        objectName: "signOutDialog"
        title: "Se déconnecter ?"
        message: "Tu reviendras à la page de connexion."
        confirmText: "Se déconnecter"
        destructive: true
        onConfirmed: content.page.signOut()
    }
}

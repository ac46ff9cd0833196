import QtQuick
import QtQuick.Controls
import Velmorra
import Velmorra.Shell
import Velmorra.Friends

// "Demandes.": the requests received (accept, decline, decline all) and
// sent (cancel), a search field for long lists, and the player card.
Item {
    id: view
    objectName: "friendRequests"
    property var store
    property var actions: ownActions
    signal back()

    RequestsPage { id: page; store: view.store }
    FriendActions { id: ownActions; store: view.store }

    GamesBackground { anchors.fill: parent }

    Item {
        id: header
        width: parent.width
        height: 8 + 40 + 6
        CircleGlassButton {
            objectName: "requestsBack"
            x: 20
            y: 8
            symbol: "chevron.left"
            label: "Retour aux amis"
            onClicked: view.back()
        }
        Row {
            x: 72
            y: 8
            height: 40
            KitText { anchors.verticalCenter: parent.verticalCenter; text: "Demandes"; font.pixelSize: 26; font.weight: Font.Black }
            KitText { anchors.verticalCenter: parent.verticalCenter; text: "."; font.pixelSize: 26; font.weight: Font.Black; color: VM.gamesAccent }
        }
        KeyboardPressable {
            objectName: "requestsMenuButton"
            ringRadius: 20
            visible: page.showsMenu
            x: parent.width - 60
            y: 8
            Accessible.name: "Plus d'options"
            onClicked: menu.popup()
            contentItem: Item {
                implicitWidth: 40; implicitHeight: 40
                VmGlass { anchors.fill: parent; radius: 20 }
                SymbolImage { anchors.centerIn: parent; name: "ellipsis"; size: 16; font.weight: Font.DemiBold }
            }
        }
        KitMenu {
            id: menu
            objectName: "requestsMenu"
            KitMenuItem { objectName: "declineAllItem"; text: "Tout ignorer"; onTriggered: confirmClear.open() }
        }
    }

    Flickable {
        id: flick
        anchors.top: header.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        contentHeight: column.implicitHeight + 30
        clip: true
        boundsBehavior: Flickable.StopAtBounds

        Column {
            id: column
            width: parent.width
            topPadding: 6
            spacing: 16

            SegmentedCapsule {
                objectName: "requestsTabs"
                anchors.horizontalCenter: parent.horizontalCenter
                options: [page.receivedTitle, page.sentTitle]
                selection: page.tab
                onSelected: index => page.tab = index
            }

            Item {
                visible: page.showsSearch
                width: parent.width
                height: visible ? 46 : 0
                VmGlass { x: 20; width: parent.width - 40; height: 46; radius: 23 }
                Row {
                    x: 36
                    width: parent.width - 72
                    height: 46
                    spacing: 10
                    SymbolImage { name: "magnifyingglass"; size: 15; font.weight: Font.DemiBold; color: VM.textSecondary; anchors.verticalCenter: parent.verticalCenter }
                    TextField {
                        objectName: "requestsSearch"
                        width: parent.width - 25
                        anchors.verticalCenter: parent.verticalCenter
                        placeholderText: "Rechercher dans les demandes"
                        placeholderTextColor: VM.textTertiary
                        color: "white"
                        selectionColor: VM.gamesAccent
                        font.pixelSize: 16
                        font.family: "Inter"
                        inputMethodHints: Qt.ImhNoAutoUppercase | Qt.ImhNoPredictiveText
                        background: null
                        padding: 0
                        text: page.query
                        onTextEdited: page.query = text
                    }
                }
            }

            BusyIndicator {
                visible: page.loading
                running: visible
                anchors.horizontalCenter: parent.horizontalCenter
            }

            Column {
                objectName: "requestsEmpty"
                visible: !page.loading && (page.tab === 0 ? page.received.count : page.sent.count) === 0
                x: 30
                width: parent.width - 60
                topPadding: 50
                spacing: 10
                SymbolImage { anchors.horizontalCenter: parent.horizontalCenter; name: "person.2.badge.gearshape"; size: 30; font.weight: Font.Light; color: VM.gamesAccent }
                KitText {
                    objectName: "requestsEmptyText"
                    width: parent.width
                    text: page.emptyText
                    font.pixelSize: 15
                    color: VM.textSecondary
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                }
            }

            LazyGroupCard {
                objectName: "receivedRows"
                visible: !page.loading && page.tab === 0 && page.received.count > 0
                width: parent.width
                scroll: flick
                rows: page.received
                delegate: Item {
                    id: receivedSlot
                    required property int index
                    required property var record
                    width: ListView.view.width
                    height: received.height
                    RowDivider { y: -height; visible: receivedSlot.index > 0 }
                    RequestRow {
                        id: received
                        objectName: "requestRow_" + receivedSlot.record.id
                        width: parent.width
                        request: receivedSlot.record
                        detail: page.detail(receivedSlot.record, Minute.now)
                        actions: view.actions
                        onOpen: view.openCard(receivedSlot.record)
                    }
                }
            }
            LazyGroupCard {
                objectName: "sentRows"
                visible: !page.loading && page.tab === 1 && page.sent.count > 0
                width: parent.width
                scroll: flick
                rows: page.sent
                delegate: Item {
                    id: sentSlot
                    required property int index
                    required property var record
                    width: ListView.view.width
                    height: sent.height
                    RowDivider { y: -height; visible: sentSlot.index > 0 }
                    SentRow {
                        id: sent
                        objectName: "sentRow_" + sentSlot.record.id
                        width: parent.width
                        request: sentSlot.record
                        line: page.sentLine(sentSlot.record, Minute.now)
                        actions: view.actions
                        onOpen: view.openCard(sentSlot.record)
                    }
                }
            }
        }
    }

    function openCard(record) {
        actions.select()
        cardHost.show(actions.targetOf(record))
    }

    ConfirmDialog {
        id: confirmClear
        objectName: "confirmDeclineAll"
        title: "Ignorer toutes les demandes ?"
        message: "Les joueurs ne sont pas prévenus. Ils pourront te redemander plus tard."
        confirmText: "Tout ignorer (" + page.receivedCount + ")"
        destructive: true
        onConfirmed: page.declineAll()
    }

    PlayerCardHost { id: cardHost; store: view.store }
}

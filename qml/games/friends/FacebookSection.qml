import QtQuick
import QtQuick.Controls
import Velmorra
import Velmorra.Shell
import Velmorra.Friends

// The friends tab's Facebook block: a card that sends the user to the
// profile's Facebook row while unlinked; once linked, the Facebook friends
// to add, with a menu to refresh or unlink.
Column {
    id: section
    property var store
    property var actions
    signal open(var person)

    readonly property color facebookBlue: "#1877F2"

    spacing: 12
    FacebookPanel { id: panel; store: section.store }
    Component.onCompleted: panel.load()

    KeyboardPressable {
        objectName: "facebookConnect"
        visible: !panel.linked
        width: parent.width
        onClicked: section.actions.goToFacebookLink()
        contentItem: Item {
            implicitHeight: 54
            VmCard { x: 20; width: parent.width - 40; height: 54; radius: 27; fill: VM.surface }
            Row {
                x: 34
                width: parent.width - 68
                height: 54
                spacing: 12
                Rectangle {
                    width: 34; height: 34; radius: 17; color: section.facebookBlue
                    anchors.verticalCenter: parent.verticalCenter
                    KitText { anchors.centerIn: parent; text: "f"; font.pixelSize: 22; font.weight: Font.Black }
                }
                KitText {
                    width: parent.width - 34 - lier.width - chevron.width - 36
                    anchors.verticalCenter: parent.verticalCenter
                    text: "Retrouve tes amis Facebook"
                    font.pixelSize: 15; font.weight: Font.DemiBold
                    fontSizeMode: Text.HorizontalFit
                    minimumPixelSize: 12
                    elide: Text.ElideRight
                }
                KitText { id: lier; anchors.verticalCenter: parent.verticalCenter; text: "Lier"; font.pixelSize: 13; font.weight: Font.Bold; color: section.facebookBlue }
                SymbolImage { id: chevron; anchors.verticalCenter: parent.verticalCenter; name: "chevron.right"; size: 12; font.weight: Font.Bold; color: VM.textTertiary }
            }
        }
    }

    Item {
        visible: panel.linked && panel.offers.count > 0
        width: parent.width
        height: visible ? 30 : 0
        SectionLabel { anchors.verticalCenter: parent.verticalCenter; caption: "Tes amis Facebook" }
        KeyboardPressable {
            objectName: "facebookMenuButton"
            anchors.right: parent.right
            anchors.rightMargin: 16
            onClicked: menu.popup()
            contentItem: Item {
                implicitWidth: 34; implicitHeight: 30
                SymbolImage { anchors.centerIn: parent; name: "ellipsis"; size: 14; font.weight: Font.DemiBold; color: VM.textSecondary }
            }
        }
        KitMenu {
            id: menu
            KitMenuItem { text: "Actualiser"; onTriggered: panel.relink() }
            KitMenuItem { text: "Déconnecter Facebook"; onTriggered: confirmUnlink.open() }
        }
    }

    ListView {
        visible: panel.linked && panel.offers.count > 0
        width: parent.width
        height: visible ? 200 : 0
        orientation: ListView.Horizontal
        spacing: 12
        leftMargin: 20
        rightMargin: 20
        boundsBehavior: Flickable.StopAtBounds
        // Hidden (its tab not shown), the row keeps no card.
        model: visible ? panel.offers : null
        delegate: VmCard {
            id: card
            required property var record
            readonly property bool sent: section.store ? section.store.sentRequests.indexOf(record.id) >= 0 : false
            width: 138
            height: 200
            radius: 24
            fill: VM.surface
            Column {
                y: 16
                width: parent.width
                spacing: 10
                KeyboardPressable {
                    ringRadius: 16
                    anchors.horizontalCenter: parent.horizontalCenter
                    onClicked: section.open(card.record)
                    contentItem: Column {
                        spacing: 8
                        Avatar { anchors.horizontalCenter: parent.horizontalCenter; name: card.record.name; size: 60 }
                        KitText { width: 118; text: card.record.name; font.pixelSize: 15; font.weight: Font.DemiBold; horizontalAlignment: Text.AlignHCenter; elide: Text.ElideRight }
                        KitText { width: 118; text: "Ami Facebook"; font.pixelSize: 12; color: VM.textSecondary; horizontalAlignment: Text.AlignHCenter }
                    }
                }
                KeyboardPressable {
                    x: 12
                    width: parent.width - 24
                    height: 34
                    onClicked: section.actions.toggleRequest(card.record.id)
                    contentItem: Rectangle {
                        radius: height / 2
                        color: card.sent ? Qt.rgba(1, 1, 1, 0.12) : VM.gamesAccent
                        KitText { anchors.centerIn: parent; text: card.sent ? "Envoyée" : "Ajouter"; font.pixelSize: 13; font.weight: Font.Bold; color: card.sent ? "white" : VM.bg }
                    }
                }
            }
        }
    }

    ConfirmDialog {
        id: confirmUnlink
        title: "Déconnecter Facebook ?"
        message: "Tes amis Facebook ne seront plus proposés."
        confirmText: "Déconnecter"
        destructive: true
        onConfirmed: panel.unlink()
    }
}

import QtQuick
import QtQuick.Controls
import Velmorra
import Velmorra.Shell
import Velmorra.Friends

// The player card: who the player is, three statistics, the favourite
// game, and the social actions. It refreshes itself once from the server;
// `close` asks the presenter to end it.
Item {
    id: sheet
    property var target
    property var store
    signal close()

    PlayerCard {
        id: card
        store: sheet.store
        target: sheet.target
        Component.onCompleted: refresh()
    }

    Rectangle { anchors.fill: parent; color: VM.bg }

    Column {
        width: parent.width
        Item {
            width: parent.width
            height: 18 + 40
            KeyboardPressable {
                objectName: "cardMenuButton"
                ringRadius: 20
                x: parent.width - 60
                y: 18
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
                objectName: "cardMenu"
                KitMenuItem { objectName: "cardRemove"; visible: card.isFriend; height: visible ? implicitHeight : 0; text: "Retirer des amis"; onTriggered: confirmRemove.open() }
                KitMenuItem { objectName: "cardReport"; text: "Signaler"; onTriggered: reportDialog.open() }
                KitMenuItem { objectName: "cardBlock"; text: "Bloquer"; onTriggered: confirmBlock.open() }
            }
        }
        Avatar { anchors.horizontalCenter: parent.horizontalCenter; name: card.name; size: 104; showsOnline: card.showsOnline }
        Item { width: 1; height: 16 }
        Column {
            width: parent.width
            spacing: 5
            KitText {
                objectName: "cardName"
                x: 20
                width: parent.width - 40
                horizontalAlignment: Text.AlignHCenter
                elide: Text.ElideRight
                maximumLineCount: 1
                text: card.name
                font.pixelSize: 28
                font.weight: Font.Black
            }
            KitText { objectName: "cardHandle"; anchors.horizontalCenter: parent.horizontalCenter; text: card.handleLine; font.pixelSize: 15; color: VM.textSecondary }
            KitText {
                objectName: "cardStatus"
                visible: text.length > 0
                anchors.horizontalCenter: parent.horizontalCenter
                topPadding: 2
                text: card.statusText.length > 0 ? card.statusText : card.mutualText
                font.pixelSize: 13
                font.weight: card.statusText.length > 0 ? Font.Medium : Font.Normal
                color: card.statusTone === "playing" ? VM.gamesAccent : card.statusTone === "online" ? VM.jadeBright
                     : card.statusTone === "offline" ? VM.textTertiary : VM.textSecondary
            }
        }
        Item { width: 1; height: 26 }
        Row {
            x: 20
            width: parent.width - 40
            spacing: 12
            Repeater {
                model: [{ value: card.gamesText, label: "Parties" }, { value: card.winsText, label: "Victoires" },
                        { value: card.rateText, label: "Réussite" }]
                VmCard {
                    required property var modelData
                    width: (parent.width - 24) / 3
                    height: 80
                    radius: 20
                    fill: VM.surface
                    Column {
                        anchors.centerIn: parent
                        spacing: 4
                        KitText { objectName: "stat_" + modelData.label; anchors.horizontalCenter: parent.horizontalCenter; text: modelData.value; font.pixelSize: 22; font.weight: Font.Black }
                        KitText { anchors.horizontalCenter: parent.horizontalCenter; text: modelData.label; font.pixelSize: 13; color: VM.textSecondary }
                    }
                }
            }
        }
        Item { width: 1; height: card.hasFavorite ? 12 : 0 }
        VmCard {
            objectName: "favoriteGame"
            visible: card.hasFavorite
            x: 20
            width: parent.width - 40
            height: visible ? 68 : 0
            radius: 22
            fill: VM.surface
            Row {
                x: 18
                anchors.verticalCenter: parent.verticalCenter
                spacing: 14
                SymbolImage { width: 30; name: card.favoriteSymbol; size: 22; color: VM.gamesAccent; anchors.verticalCenter: parent.verticalCenter }
                Column {
                    spacing: 2
                    KitText { text: "JEU PRÉFÉRÉ"; font.pixelSize: 10; font.weight: Font.DemiBold; font.letterSpacing: 1.2; color: VM.textSecondary }
                    KitText { text: card.favoriteTitle; font.pixelSize: 17; font.weight: Font.Black }
                }
            }
        }
    }

    Column {
        x: 20
        width: parent.width - 40
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 16
        spacing: 12
        KeyboardPressable {
            objectName: "cardMessage"
            visible: card.isFriend
            width: parent.width
            height: visible ? 54 : 0
            onClicked: { card.message(); sheet.close() }
            contentItem: Rectangle {
                radius: height / 2
                color: VM.gamesAccent
                Row {
                    anchors.centerIn: parent
                    spacing: 8
                    SymbolImage { name: "bubble.left.fill"; size: 16; color: VM.bg; anchors.verticalCenter: parent.verticalCenter }
                    KitText { text: "Message"; font.pixelSize: 16; font.weight: Font.Bold; color: VM.bg }
                }
            }
        }
        KeyboardPressable {
            objectName: "cardPlay"
            ringRadius: height / 2
            visible: card.isFriend
            width: parent.width
            height: visible ? 54 : 0
            onClicked: { card.playTogether(); sheet.close() }
            contentItem: Item {
                VmGlass { anchors.fill: parent; radius: height / 2 }
                Row {
                    anchors.centerIn: parent
                    spacing: 8
                    SymbolImage { name: "gamecontroller"; size: 16; anchors.verticalCenter: parent.verticalCenter }
                    KitText { text: "Jouer ensemble"; font.pixelSize: 16; font.weight: Font.DemiBold }
                }
            }
        }
        KeyboardPressable {
            objectName: "cardRequest"
            visible: !card.isFriend
            width: parent.width
            height: visible ? 54 : 0
            onClicked: card.toggleRequest()
            contentItem: Rectangle {
                radius: height / 2
                color: card.sent ? VM.surfaceHigh : VM.gamesAccent
                Behavior on color { ColorAnimation { duration: 250 } }
                Row {
                    anchors.centerIn: parent
                    spacing: 8
                    SymbolImage { name: card.sent ? "checkmark" : "person.badge.plus"; size: 16; color: card.sent ? "white" : VM.bg; anchors.verticalCenter: parent.verticalCenter }
                    KitText { objectName: "cardRequestText"; text: card.sent ? "Demande envoyée" : "Ajouter en ami"; font.pixelSize: 16; font.weight: Font.Bold; color: card.sent ? "white" : VM.bg }
                }
            }
        }
        KeyboardPressable {
            objectName: "cardClose"
            width: parent.width
            height: 44
            scale: 1
            opacity: 1
            onClicked: sheet.close()
            contentItem: KitText { text: "Fermer"; font.pixelSize: 15; font.weight: Font.Medium; color: VM.textSecondary; horizontalAlignment: Text.AlignHCenter; verticalAlignment: Text.AlignVCenter }
        }
    }

    ConfirmDialog {
        id: confirmRemove
        objectName: "cardConfirmRemove"
        title: "Retirer " + card.name + " de tes amis ?"
        message: "Vous ne serez plus amis. Tu pourras le rajouter plus tard."
        confirmText: "Retirer"
        destructive: true
        onConfirmed: { card.remove(); sheet.close() }
    }
    ConfirmDialog {
        id: confirmBlock
        objectName: "cardConfirmBlock"
        title: "Bloquer " + card.name + " ?"
        message: "Il ne pourra plus t'écrire, t'inviter ni te trouver. Il ne sera pas prévenu."
        confirmText: "Bloquer"
        destructive: true
        onConfirmed: { card.block(); sheet.close() }
    }
    ActionDialog {
        id: reportDialog
        objectName: "reportDialog"
        title: "Signaler " + card.name
        message: "Pour quelle raison ?"
        actions: card.reportReasons.map(reason => ({ title: reason, destructive: false }))
        onPicked: index => { card.report(card.reportReasons[index]); sheet.close() }
    }
}

import QtQuick
import Velmorra
import Velmorra.Shell

// The blocked players, each with "Débloquer" behind a confirmation.
Item {
    id: sheet
    objectName: "blockedPlayersSheet"
    property var store
    property var pending: null

    readonly property var people: store ? store.blockedPeople : []

    Column {
        anchors.fill: parent
        spacing: 18
        PageTitle { x: 20; topPadding: 28; title: "Joueurs bloqués"; size: 26 }
        KitText {
            objectName: "noBlocked"
            visible: sheet.people.length === 0
            x: 20
            text: "Tu n'as bloqué personne."
            font.pixelSize: 15
            color: VM.textSecondary
        }
        Flickable {
            visible: sheet.people.length > 0
            width: parent.width
            height: parent.height - 28 - 40 - 18
            contentHeight: card.implicitHeight
            boundsBehavior: Flickable.StopAtBounds
            clip: true
            GroupCard {
                id: card
                width: parent.width
                Repeater {
                    model: sheet.people
                    Column {
                        required property int index
                        required property var modelData
                        width: parent ? parent.width : 0
                        RowDivider { visible: index > 0 }
                        Item {
                            objectName: "blockedRow_" + modelData.id
                            width: parent.width
                            height: 42 + 20
                            Row {
                                x: 16
                                width: parent.width - 32
                                anchors.verticalCenter: parent.verticalCenter
                                spacing: 14
                                Avatar { name: modelData.name; size: 42; anchors.verticalCenter: parent.verticalCenter }
                                KitText {
                                    width: parent.width - 42 - 28 - unblock.width
                                    anchors.verticalCenter: parent.verticalCenter
                                    elide: Text.ElideRight
                                    text: modelData.name
                                    font.pixelSize: 16
                                    font.weight: Font.DemiBold
                                }
                                KeyboardPressable {
                                    id: unblock
                                    objectName: "unblockButton"
                                    anchors.verticalCenter: parent.verticalCenter
                                    width: unblockText.implicitWidth + 28
                                    height: 34
                                    onClicked: {
                                        sheet.pending = modelData
                                        confirm.open()
                                    }
                                    contentItem: Rectangle {
                                        radius: 17
                                        color: "transparent"
                                        border.width: 1
                                        border.color: Qt.rgba(1, 1, 1, 0.3)
                                        KitText { id: unblockText; anchors.centerIn: parent; text: "Débloquer"; font.pixelSize: 13; font.weight: Font.DemiBold }
                                    }
                                }
                            }
                        }
                    }
                }
            }
        }
    }

    ConfirmDialog {
        id: confirm
        objectName: "unblockDialog"
        title: "Débloquer " + (sheet.pending ? sheet.pending.name : "") + " ?"
        message: "Il pourra de nouveau te trouver et t'écrire. Vous ne redevenez pas amis automatiquement."
        confirmText: "Débloquer"
        onConfirmed: {
            if (sheet.pending && sheet.store)
                sheet.store.unblock(sheet.pending.id, sheet.pending.name)
            sheet.pending = null
        }
        onCancelled: sheet.pending = null
    }
}

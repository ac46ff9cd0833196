import QtQuick
import Velmorra
import Velmorra.Shell
import Velmorra.Friends

// "Ajouter un ami": the user's handle and the invitation to share.
Item {
    id: sheet
    property var store
    signal close()

    Column {
        width: parent.width
        anchors.verticalCenter: parent.verticalCenter
        anchors.verticalCenterOffset: -actionsColumn.height / 2
        KitText {
            anchors.horizontalCenter: parent.horizontalCenter
            text: "Ajouter un ami"
            font.pixelSize: 26; font.weight: Font.Black
        }
        Item { width: 1; height: 8 }
        KitText {
            x: 32
            width: parent.width - 64
            text: "Partage ton lien : il rejoint ta liste en un toucher."
            font.pixelSize: 14; color: VM.textSecondary
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
        }
        Item { width: 1; height: 26 }
        VmCard {
            anchors.horizontalCenter: parent.horizontalCenter
            width: handleRow.implicitWidth + 40
            height: 64
            radius: 20
            fill: VM.surface
            Row {
                id: handleRow
                anchors.centerIn: parent
                spacing: 12
                Avatar { name: "Toi"; size: 44 }
                KitText {
                    objectName: "ownHandle"
                    anchors.verticalCenter: parent.verticalCenter
                    text: Friends.handle()
                    font.pixelSize: 17; font.weight: Font.DemiBold
                }
            }
        }
    }
    Column {
        id: actionsColumn
        x: 20
        width: parent.width - 40
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 24
        spacing: 12
        KeyboardPressable {
            objectName: "shareLink"
            width: parent.width
            height: 54
            onClicked: Friends.share(sheet.store)
            contentItem: Rectangle {
                radius: height / 2
                color: VM.gamesAccent
                Row {
                    anchors.centerIn: parent
                    spacing: 8
                    SymbolImage { name: "square.and.arrow.up"; size: 16; font.weight: Font.Bold; color: VM.bg; anchors.verticalCenter: parent.verticalCenter }
                    KitText { text: "Partager mon lien"; font.pixelSize: 16; font.weight: Font.Bold; color: VM.bg }
                }
            }
        }
        KeyboardPressable {
            objectName: "addSheetClose"
            width: parent.width
            height: 54
            onClicked: sheet.close()
            contentItem: Rectangle {
                radius: height / 2
                color: VM.surfaceHigh
                KitText { anchors.centerIn: parent; text: "Fermer"; font.pixelSize: 16; font.weight: Font.DemiBold }
            }
        }
    }
}

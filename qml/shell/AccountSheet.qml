import QtQuick
import Velmorra
import Velmorra.Shell

// Who is signed in and how, with sign-out and close.
Rectangle {
    id: sheet
    property var auth
    readonly property var user: auth && auth.user && auth.user.pseudo ? auth.user : null
    signal close()

    color: VM.bg

    function fullName() {
        if (!user)
            return ""
        const first = user.firstName || ""
        const last = user.lastName || ""
        return (first + " " + last).replace(/^[ \t]+|[ \t]+$/g, "")
    }
    function providerLabel() {
        const p = user ? user.provider : "email"
        return p === "apple" ? "Apple" : p === "google" ? "Google" : "e-mail"
    }

    Column {
        id: identity
        width: parent.width
        y: 28
        visible: sheet.user !== null
        NeutralAvatar {
            anchors.horizontalCenter: parent.horizontalCenter
            name: sheet.user ? sheet.user.pseudo : ""
            size: 88
        }
        Item { width: 1; height: 16 }
        KitText {
            objectName: "sheetPseudo"
            anchors.horizontalCenter: parent.horizontalCenter
            text: sheet.user ? sheet.user.pseudo : ""
            font.pixelSize: 26
            font.weight: Font.Black
        }
        Item { width: 1; height: 4; visible: fullNameText.visible }
        KitText {
            id: fullNameText
            objectName: "sheetFullName"
            anchors.horizontalCenter: parent.horizontalCenter
            visible: text.length > 0
            text: sheet.fullName()
            font.pixelSize: 16
            font.weight: Font.Medium
            color: Qt.rgba(1, 1, 1, 0.8)
        }
        Item { width: 1; height: 2 }
        KitText {
            objectName: "sheetEmail"
            anchors.horizontalCenter: parent.horizontalCenter
            text: sheet.user && sheet.user.email ? sheet.user.email : ""
            font.pixelSize: 14
            color: VM.textSecondary
        }
        Item { width: 1; height: 14 }
        Row {
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: 8
            Rectangle {
                anchors.verticalCenter: parent.verticalCenter
                width: 7
                height: 7
                radius: 3.5
                color: VM.jadeBright
            }
            KitText {
                objectName: "sheetProvider"
                anchors.verticalCenter: parent.verticalCenter
                text: "Connecté avec " + sheet.providerLabel()
                font.pixelSize: 13
                font.weight: Font.Medium
                color: Qt.rgba(1, 1, 1, 0.8)
            }
            Rectangle {
                objectName: "testBadge"
                anchors.verticalCenter: parent.verticalCenter
                visible: sheet.user !== null && sheet.user.isTest === true
                width: badgeText.implicitWidth + 14
                height: badgeText.implicitHeight + 6
                radius: height / 2
                color: Qt.rgba(VM.jade.r, VM.jade.g, VM.jade.b, 0.18)
                KitText {
                    id: badgeText
                    anchors.centerIn: parent
                    text: "COMPTE DE TEST"
                    font.pixelSize: 9
                    font.weight: Font.DemiBold
                    font.letterSpacing: 0.8
                    color: VM.jadeBright
                }
            }
        }
    }

    Column {
        id: buttons
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 16
        x: 20
        width: parent.width - 40
        spacing: 12
        KeyboardPressable {
            objectName: "signOutButton"
            ringRadius: height / 2
            width: parent.width
            height: 54
            onClicked: {
                Haptics.notification("warning")
                sheet.close()
                if (sheet.auth)
                    sheet.auth.signOut()
            }
            contentItem: Item {
                VmGlass { anchors.fill: parent; radius: height / 2 }
                Row {
                    anchors.centerIn: parent
                    spacing: 8
                    SymbolImage {
                        anchors.verticalCenter: parent.verticalCenter
                        name: "rectangle.portrait.and.arrow.right"
                        size: 16
                    }
                    KitText {
                        anchors.verticalCenter: parent.verticalCenter
                        text: "Se déconnecter"
                        font.pixelSize: 16
                        font.weight: Font.DemiBold
                    }
                }
            }
        }
        KeyboardPressable {
            objectName: "closeSheetButton"
            width: parent.width
            height: 44
            onClicked: sheet.close()
            contentItem: KitText {
                text: "Fermer"
                font.pixelSize: 15
                font.weight: Font.Medium
                color: VM.textSecondary
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
            }
        }
    }
}

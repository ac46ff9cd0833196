import QtQuick
import QtQuick.Controls
import QtQuick.Shapes
import Velmorra
import Velmorra.Shell
import Velmorra.Profile

// The avatar in its XP ring with the camera badge, the pseudo that leads to
// the editor, the handle with the level, the name line and the XP line.
Column {
    id: header
    property var store
    property var page
    property var account
    signal editPseudo()

    readonly property int xp: store ? store.progress.xp : 0
    readonly property string pseudo: header.account ? header.account.pseudo : "Toi"

    spacing: 14

    Item {
        objectName: "avatarBlock"
        anchors.horizontalCenter: parent.horizontalCenter
        width: 116
        height: 116

        Shape {
            id: ring
            anchors.fill: parent
            property real fraction: Profile.ringFraction(header.xp)
            Behavior on fraction { NumberAnimation { duration: 600; easing.type: Easing.OutCubic } }
            ShapePath {
                strokeColor: Qt.rgba(1, 1, 1, 0.08)
                strokeWidth: 5
                fillColor: "transparent"
                PathAngleArc { centerX: 58; centerY: 58; radiusX: 55.5; radiusY: 55.5; startAngle: 0; sweepAngle: 360 }
            }
            ShapePath {
                strokeColor: ring.fraction > 0 ? VM.gamesAccent : "transparent"
                strokeWidth: 5
                capStyle: ShapePath.RoundCap
                fillColor: "transparent"
                PathAngleArc { centerX: 58; centerY: 58; radiusX: 55.5; radiusY: 55.5; startAngle: -90; sweepAngle: 360 * ring.fraction }
            }
        }
        Avatar {
            objectName: "profileAvatar"
            anchors.centerIn: parent
            name: "Toi"
            size: 98
            opacity: header.page && header.page.uploading ? 0.5 : 1
        }
        BusyIndicator {
            anchors.centerIn: parent
            visible: !!header.page && header.page.uploading
            running: visible
        }
        MouseArea {
            objectName: "avatarTap"
            anchors.fill: parent
            // Only the inscribed circle takes the tap.
            onPressed: mouse => mouse.accepted = Math.hypot(mouse.x - 58, mouse.y - 58) <= 58
            onClicked: header.openMenu()
            KeyboardArea { ringRadius: width / 2; onActivated: header.openMenu() }
        }
        KeyboardPressable {
            objectName: "cameraBadge"
            x: parent.width - 34
            y: parent.height - 34
            width: 34
            height: 34
            Accessible.name: header.page ? header.page.photoButtonLabel : ""
            onClicked: header.openMenu()
            contentItem: Rectangle {
                radius: 17
                color: VM.gamesAccent
                border.width: 3
                border.color: VM.bg
                SymbolImage { anchors.centerIn: parent; name: "camera.fill"; size: 13; font.weight: Font.Bold; color: VM.bg }
            }
        }
    }

    Column {
        anchors.horizontalCenter: parent.horizontalCenter
        width: parent.width - 40
        spacing: 4
        KeyboardPressable {
            objectName: "pseudoButton"
            anchors.horizontalCenter: parent.horizontalCenter
            width: Math.min(parent.width, nameRow.implicitWidth)
            height: nameRow.implicitHeight
            Accessible.name: "Modifier le pseudo " + header.pseudo
            onClicked: header.editPseudo()
            contentItem: Row {
                id: nameRow
                spacing: 8
                KitText {
                    objectName: "pseudoText"
                    width: Math.min(implicitWidth, header.width - 40 - 8 - 16)
                    text: header.pseudo
                    font.pixelSize: 28
                    font.weight: Font.Black
                    fontSizeMode: Text.HorizontalFit
                    minimumPixelSize: 17
                    maximumLineCount: 1
                }
                SymbolImage { anchors.verticalCenter: parent.verticalCenter; name: "pencil"; size: 13; font.weight: Font.DemiBold; color: VM.textTertiary }
            }
        }
        KitText {
            objectName: "handleLine"
            anchors.horizontalCenter: parent.horizontalCenter
            text: Profile.handleLine(header.pseudo, header.xp)
            font.pixelSize: 15
            color: VM.textSecondary
        }
        KitText {
            objectName: "nameLine"
            readonly property string line: header.account ? Profile.nameLine(header.account.firstName, header.account.lastName) : ""
            visible: line.length > 0
            anchors.horizontalCenter: parent.horizontalCenter
            text: line
            font.pixelSize: 13
            color: VM.textTertiary
        }
    }

    KitText {
        objectName: "xpLine"
        anchors.horizontalCenter: parent.horizontalCenter
        text: Profile.xpLine(header.xp)
        font.pixelSize: 13
        color: VM.textTertiary
    }

    function openMenu() {
        if (header.page && header.page.openMenu())
            photoMenu.open()
    }

    ActionDialog {
        id: photoMenu
        objectName: "photoMenu"
        title: "Photo de profil"
        actions: header.page ? header.page.menuEntries.map(entry => ({ title: entry, destructive: entry === "Supprimer la photo" })) : []
        onPicked: index => header.page.menuPicked(header.page.menuEntries[index])
    }
}

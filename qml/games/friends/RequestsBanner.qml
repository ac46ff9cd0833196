import QtQuick
import Velmorra
import Velmorra.Shell

// The friend requests card: received ones while any are pending, else the
// sent ones. A tap opens the requests page.
KeyboardPressable {
    id: banner
    property var page
    property var actions
    signal open()

    readonly property bool received: page ? page.bannerReceived : false
    readonly property var names: page ? page.bannerNames : []

    Accessible.name: received ? "Demandes d'amis, " + (page ? page.badgeText : "") + " en attente"
                              : "Demandes d'amis envoyées"
    onClicked: { actions.select(); open() }

    contentItem: Item {
        implicitHeight: row.implicitHeight + 28
        Rectangle {
            x: 20
            width: parent.width - 40
            height: parent.height
            radius: 24
            gradient: Gradient {
                orientation: Gradient.Horizontal
                GradientStop { position: 0; color: Qt.rgba(VM.gamesAccent.r, VM.gamesAccent.g, VM.gamesAccent.b, 0.14) }
                GradientStop { position: 1; color: VM.surface }
            }
            border.width: 1
            border.color: Qt.rgba(VM.gamesAccent.r, VM.gamesAccent.g, VM.gamesAccent.b, 0.3)
        }
        Row {
            id: row
            x: 36
            y: 14
            width: parent.width - 72
            spacing: 14
            Rectangle {
                visible: banner.names.length === 0
                width: 38; height: 38; radius: 19
                color: Qt.rgba(VM.gamesAccent.r, VM.gamesAccent.g, VM.gamesAccent.b, 0.14)
                SymbolImage { anchors.centerIn: parent; name: "paperplane.fill"; size: 16; color: VM.gamesAccent }
            }
            Item {
                objectName: "bannerAvatars"
                width: banner.page ? banner.page.stackWidth : 38
                height: 38
                Repeater {
                    model: banner.names
                    Rectangle {
                        required property int index
                        required property string modelData
                        x: 20 * index
                        z: 3 - index
                        width: 38; height: 38; radius: 19
                        color: VM.surface
                        Avatar { anchors.fill: parent; anchors.margins: 2.5; name: parent.modelData; size: 33 }
                    }
                }
            }
            Column {
                width: row.width - x - badge.width - chevron.width - 28
                spacing: 2
                anchors.verticalCenter: parent.verticalCenter
                KitText { text: "Demandes d'amis"; font.pixelSize: 16; font.weight: Font.Bold }
                KitText {
                    objectName: "bannerLine"
                    width: parent.width
                    text: banner.page ? banner.page.bannerLine : ""
                    font.pixelSize: 13
                    color: VM.textSecondary
                    elide: Text.ElideRight
                }
            }
            Rectangle {
                id: badge
                visible: banner.received
                width: visible ? Math.max(26, badgeText.implicitWidth + 16) : 0
                height: 26
                radius: 13
                color: VM.gamesAccent
                anchors.verticalCenter: parent.verticalCenter
                CountingText {
                    id: badgeText
                    objectName: "bannerBadge"
                    anchors.centerIn: parent
                    text: banner.page ? banner.page.badgeText : ""
                    font.pixelSize: 13; font.weight: Font.Black; color: VM.bg
                }
            }
            SymbolImage {
                id: chevron
                name: "chevron.right"; size: 12; font.weight: Font.Bold; color: VM.textTertiary
                anchors.verticalCenter: parent.verticalCenter
            }
        }
    }
}

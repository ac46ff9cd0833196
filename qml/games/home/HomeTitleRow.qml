import QtQuick
import Velmorra
import Velmorra.Shell
import Velmorra.Hub

// "Games." with its line, the notifications bell and the search button.
Item {
    id: row
    property var store
    signal openNotifications()
    signal openSearch()

    readonly property int unread: store ? store.unreadNotifications : 0
    implicitHeight: Math.max(titles.implicitHeight, 40)

    Column {
        id: titles
        x: 20
        anchors.bottom: parent.bottom
        width: parent.width - 40 - 8 - buttons.width
        spacing: 6
        KitText {
            textFormat: Text.StyledText
            text: "Games<font color=\"" + VM.gamesAccent + "\">.</font>"
            font.pixelSize: 38
            font.weight: Font.Black
        }
        KitText {
            width: parent.width
            text: "Gratuit. Sans pub. Entre vrais joueurs."
            font.pixelSize: 15
            color: VM.textSecondary
            wrapMode: Text.WordWrap
        }
    }
    Row {
        id: buttons
        anchors.right: parent.right
        anchors.rightMargin: 20
        anchors.bottom: parent.bottom
        spacing: 10
        CircleGlassButton {
            objectName: "bellButton"
            symbol: row.unread > 0 ? "bell.badge" : "bell"
            label: "Notifications"
            onClicked: row.openNotifications()
            Rectangle {
                objectName: "bellBadge"
                readonly property string text: Hub.bellBadge(row.unread)
                visible: text !== ""
                x: parent.width - width / 2 + 4 - 9
                y: -4
                height: 18
                width: Math.max(18, bellCount.implicitWidth + 10)
                radius: 9
                color: VM.gamesAccent
                KitText {
                    id: bellCount
                    objectName: "bellBadgeText"
                    anchors.centerIn: parent
                    text: parent.text
                    font.pixelSize: 11
                    font.weight: Font.Bold
                    color: VM.bg
                }
            }
        }
        CircleGlassButton {
            objectName: "searchButton"
            symbol: "magnifyingglass"
            label: "Rechercher un jeu"
            onClicked: row.openSearch()
        }
    }
}

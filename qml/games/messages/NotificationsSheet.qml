import QtQuick
import Velmorra
import Velmorra.Shell
import Velmorra.Friends
import Velmorra.Messages

// The account's notifications: refreshed at each showing and all marked
// read 1.2 s later (or when the sheet closes first); a row opens what it is
// about; "Tout effacer" empties the list.
Rectangle {
    id: sheet
    objectName: "notificationsSheet"
    property var store

    color: VM.bg

    NotificationsPanel { id: panel; store: sheet.store }
    Component.onCompleted: panel.shown()
    Component.onDestruction: panel.closed()

    readonly property var notifications: store ? store.notifications : []

    // A row is as tall as its texts (a body of one or two lines): measured
    // here on texts laid out as the row lays them out, at the row's width,
    // so that the page knows its whole length before the rows are made.
    function rowHeight(index) {
        const notification = notifications[index]
        const textWidth = notificationList.view.width - 36 - (40 + 28 + 9 + 6)
        return Math.max(40, titleProbe.heightOf(notification.title, textWidth) + bodyProbe.heightOf(notification.body, textWidth)
                            + timeProbe.implicitHeight + 2 * 3) + 24
    }
    TextProbe {
        id: titleProbe
        font.pixelSize: 15; font.weight: Font.DemiBold
        elide: Text.ElideRight; maximumLineCount: 1
    }
    TextProbe {
        id: bodyProbe
        font.pixelSize: 14
        wrapMode: Text.Wrap; elide: Text.ElideRight; maximumLineCount: 2
    }
    TextProbe { id: timeProbe; text: "il y a"; font.pixelSize: 12 }

    Flickable {
        id: flick
        objectName: "notificationsScroll"
        anchors.fill: parent
        contentHeight: column.implicitHeight
        clip: true
        boundsBehavior: Flickable.StopAtBounds

        Column {
            id: column
            width: parent.width
            spacing: 18
            bottomPadding: 30

            Item {
                width: parent.width
                height: title.implicitHeight + 30
                KitText {
                    id: title
                    x: 20
                    y: 30
                    textFormat: Text.StyledText
                    text: "Notifications<font color=\"" + VM.gamesAccent + "\">.</font>"
                    font.pixelSize: 28; font.weight: Font.Black
                }
                KeyboardPressable {
                    objectName: "clearNotifications"
                    visible: sheet.notifications.length > 0
                    anchors.right: parent.right
                    anchors.rightMargin: 20
                    anchors.baseline: title.baseline
                    onClicked: sheet.store.clearNotifications()
                    contentItem: KitText {
                        text: "Tout effacer"
                        font.pixelSize: 14; font.weight: Font.DemiBold
                        color: VM.textSecondary
                    }
                }
            }

            Column {
                objectName: "notificationsEmpty"
                visible: sheet.notifications.length === 0
                width: parent.width
                spacing: 10
                topPadding: 50
                SymbolImage {
                    anchors.horizontalCenter: parent.horizontalCenter
                    name: "bell"; size: 30; color: VM.textTertiary
                }
                KitText {
                    x: 40
                    width: parent.width - 80
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    text: "Rien pour l'instant. Les invitations, messages et demandes d'amis arriveront ici."
                    font.pixelSize: 15; color: VM.textSecondary
                }
            }

            LazyGroupCard {
                id: notificationList
                objectName: "notificationList"
                visible: sheet.notifications.length > 0
                width: parent.width
                scroll: flick
                rows: sheet.notifications
                rowHeight: index => sheet.rowHeight(index)
                delegate: Item {
                    id: entry
                    required property int index
                    required property var modelData
                    width: ListView.view.width
                    height: ListView.view.heightAt(entry.index)
                    RowDivider { y: -height; visible: entry.index > 0 }
                    KeyboardPressable {
                        id: pressable
                        objectName: "notification-" + entry.modelData.id
                        width: parent.width
                        height: parent.height
                        scale: 1
                        opacity: 1
                        onClicked: {
                            Haptics.selection()
                            sheet.store.openNotification(entry.modelData.id)
                        }
                        contentItem: Item {
                            Row {
                                id: line
                                x: 18
                                width: parent.width - 36
                                anchors.verticalCenter: parent.verticalCenter
                                spacing: 14
                                Rectangle {
                                    anchors.verticalCenter: parent.verticalCenter
                                    width: 40; height: 40; radius: 20
                                    color: Qt.rgba(VM.gamesAccent.r, VM.gamesAccent.g, VM.gamesAccent.b, 0.14)
                                    SymbolImage {
                                        anchors.centerIn: parent
                                        name: ["gamecontroller", "bubble.left", "person.badge.plus"][entry.modelData.kind]
                                        size: 16; font.weight: Font.DemiBold; color: VM.gamesAccent
                                    }
                                }
                                Column {
                                    anchors.verticalCenter: parent.verticalCenter
                                    width: line.width - 40 - 28 - 9 - 6
                                    spacing: 3
                                    KitText {
                                        objectName: "notificationTitle"
                                        width: parent.width
                                        text: entry.modelData.title
                                        font.pixelSize: 15; font.weight: Font.DemiBold
                                        elide: Text.ElideRight; maximumLineCount: 1
                                    }
                                    KitText {
                                        width: parent.width
                                        text: entry.modelData.body
                                        font.pixelSize: 14; color: VM.textSecondary
                                        wrapMode: Text.Wrap; elide: Text.ElideRight; maximumLineCount: 2
                                    }
                                    KitText {
                                        objectName: "notificationTime"
                                        text: Friends.ago(entry.modelData.date, Minute.now)
                                        font.pixelSize: 12; color: VM.textTertiary
                                    }
                                }
                                Rectangle {
                                    objectName: "unreadDot"
                                    anchors.verticalCenter: parent.verticalCenter
                                    visible: !entry.modelData.read
                                    width: 9; height: 9; radius: 4.5
                                    color: VM.gamesAccent
                                }
                            }
                        }
                    }
                }
            }
        }
    }
}

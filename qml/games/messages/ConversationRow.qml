import QtQuick
import Velmorra
import Velmorra.Shell
import Velmorra.Messages

// One conversation of the list: the partner, the last message or "écrit…",
// its time and the unread count. `info` is the page's row of that id.
Item {
    id: row
    property string friendId
    property var info: ({})
    readonly property bool unread: (info.unread || 0) >= 1

    implicitHeight: line.implicitHeight + 24

    Row {
        id: line
        x: 16
        width: parent.width - 32
        anchors.verticalCenter: parent.verticalCenter
        spacing: 14

        Avatar {
            id: avatar
            anchors.verticalCenter: parent.verticalCenter
            name: row.info.name || ""
            size: 50
            showsOnline: !!row.info.online
        }
        Column {
            anchors.verticalCenter: parent.verticalCenter
            width: line.width - avatar.width - trailing.width - 28 - 8
            spacing: 3
            KitText {
                objectName: "conversationName"
                width: parent.width
                text: row.info.name || ""
                font.pixelSize: 16
                font.weight: row.unread ? Font.Bold : Font.DemiBold
                // A pseudo is one word: it ends with an ellipsis rather
                // than break over two lines.
                elide: Text.ElideRight
                maximumLineCount: 1
            }
            KitText {
                objectName: "conversationPreview"
                width: parent.width
                text: row.info.typing ? "écrit…" : (row.info.preview || "")
                font.pixelSize: 14
                elide: Text.ElideRight
                maximumLineCount: 1
                color: row.info.typing ? VM.gamesAccent
                                       : row.unread ? Qt.rgba(1, 1, 1, 0.85) : VM.textSecondary
            }
        }
        Column {
            id: trailing
            anchors.verticalCenter: parent.verticalCenter
            spacing: 6
            width: Math.max(time.implicitWidth, badge.width)
            KitText {
                id: time
                objectName: "conversationTime"
                anchors.right: parent.right
                visible: text.length > 0
                text: row.info.date ? Messages.timeLabel(row.info.date, Minute.now) : ""
                font.pixelSize: 12
                color: row.unread ? VM.gamesAccent : VM.textTertiary
            }
            Rectangle {
                id: badge
                objectName: "conversationBadge"
                anchors.right: parent.right
                width: row.unread ? Math.max(22, count.implicitWidth + 10) : 1
                height: 22
                radius: 11
                color: row.unread ? VM.gamesAccent : "transparent"
                KitText {
                    id: count
                    anchors.centerIn: parent
                    visible: row.unread
                    text: String(row.info.unread || 0)
                    font.pixelSize: 12
                    font.weight: Font.Bold
                    color: VM.bg
                }
            }
        }
    }
}

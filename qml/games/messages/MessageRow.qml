import QtQuick
import Velmorra
import Velmorra.Shell
import Velmorra.Messages

// One message on its sender's side: a text bubble, a GIF or an invitation,
// its reactions hung on the inner bottom corner, and "Lu" under the user's
// latest read message. A long press (0.3 s, moving at most 10), its
// desktop twin the right click, and a double tap on the bubble are the row's
// only gestures; Return or Space on the message, reached by Tab, does what
// the long press does. A GIF plays only while `seen`.
Item {
    id: row
    property var message
    property bool showsRead: false
    property bool seen: true
    property var store
    signal longPress()
    signal like()

    readonly property bool fromMe: message ? message.fromMe : false
    readonly property bool hasReactions: message && message.reactions.length > 0
    readonly property real room: width - 56 - 8

    height: bubbleArea.height + (showsRead ? 3 + readMark.height : 0)
    Accessible.role: Accessible.StaticText
    Accessible.name: (message && message.kind === 0 ? message.text : "") + (showsRead ? " Lu" : "")

    Item {
        id: bubbleArea
        objectName: "bubbleArea"
        x: row.fromMe ? row.width - width : 0
        width: content.width
        height: content.height + (row.hasReactions ? 12 : 0)

        Loader {
            id: content
            sourceComponent: !row.message ? null
                           : row.message.kind === 0 ? textBubble
                           : row.message.kind === 1 ? inviteCard : gifBubble
        }

        ReactionBadge {
            objectName: "reactionBadge"
            visible: row.hasReactions
            reactions: row.message ? row.message.reactions : []
            x: row.fromMe ? -8 : content.width - width + 8
            y: content.height - height + 13
        }

        TapHandler {
            objectName: "bubbleTaps"
            longPressThreshold: 0.3
            dragThreshold: 10
            gesturePolicy: TapHandler.DragThreshold
            onLongPressed: row.longPress()
            onDoubleTapped: row.like()
        }
        TapHandler {
            acceptedButtons: Qt.RightButton
            onTapped: row.longPress()
        }
        // The keyboard's way to the reactions: Return or Space on the
        // message opens the picker, as a long press does.
        KeyboardArea {
            objectName: "messageKeys"
            anchors.fill: content
            ringRadius: content.item ? content.item.radius : 0
            onActivated: row.longPress()
        }
    }

    KitText {
        id: readMark
        objectName: "readMark"
        anchors.top: bubbleArea.bottom
        anchors.topMargin: 3
        anchors.right: parent.right
        anchors.rightMargin: 6
        text: "Lu"
        font.pixelSize: 11; font.weight: Font.DemiBold
        color: VM.textTertiary
        opacity: row.showsRead ? 1 : 0
        visible: opacity > 0
        Behavior on opacity { NumberAnimation { duration: 250 } }
    }

    Component {
        id: textBubble
        Rectangle {
            objectName: "textBubble"
            readonly property real maxText: row.room - 30
            width: Math.min(label.implicitWidth, maxText) + 30
            height: label.height + 20
            radius: 21
            color: row.fromMe ? VM.gamesAccent : VM.surfaceHigh
            border.width: row.fromMe ? 0 : 1
            border.color: VM.hairline
            KitText {
                id: label
                objectName: "bubbleText"
                x: 15
                y: 10
                width: Math.min(implicitWidth, parent.maxText)
                text: row.message.text
                font.pixelSize: 16
                wrapMode: Text.Wrap
                color: row.fromMe ? VM.bg : "white"
            }
        }
    }
    Component {
        id: gifBubble
        GifBubble { gif: row.message.gif; fromMe: row.fromMe; seen: row.seen }
    }
    Component {
        id: inviteCard
        InviteCard {
            game: row.message.inviteGame
            detail: row.message.inviteLabel
            code: row.message.inviteCode
            fromMe: row.fromMe
            store: row.store
        }
    }
}

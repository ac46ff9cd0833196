import QtQuick
import QtQuick.Controls
import Velmorra
import Velmorra.Shell
import Velmorra.Hub
import Velmorra.Messages

// The chat with one friend: the header (back, the friend's card, the game
// invitations), the thread, the composer, and the reaction picker over all.
// Its GIFs and typing dots move only where someone can see them.
Item {
    id: chat
    objectName: "chatView"
    property var store
    property string friendId
    property var reacting: null
    // Whether whoever holds the page lets it be seen (nothing of theirs lies over it).
    property bool seen: true
    signal back()

    WindowSight {
        id: sight
        window: chat.Window.window
    }
    readonly property bool pageSeen: seen && sight.seen
    // A large sheet has risen over the whole page: the player card, or the
    // GIF sheet pulled up to its full height.
    readonly property bool covered: risen(cardHost) || (gifSheet.expanded && risen(gifSheet))
    function risen(sheet) {
        return sheet.opened && sheet.dragShift === 0
    }
    // Where a sheet that has risen over the page begins, in the page's
    // coordinates: what lies wholly below it is hidden.
    readonly property real coveredFrom: Math.min(sheetTop(gifSheet), sheetTop(cardHost))
    function sheetTop(sheet) {
        return risen(sheet) ? chat.mapFromItem(null, 0, sheet.y).y : Infinity
    }
    // Whether someone sees some of the thread's content from `top` to
    // `bottom`: the page is seen, and that stretch lies in the thread's view,
    // not wholly under a sheet.
    function sees(top, bottom) {
        const shownFrom = thread.y
        const shownTo = Math.min(thread.y + thread.height, chat.coveredFrom)
        const from = thread.y + top - thread.contentY
        return chat.pageSeen && from < shownTo && from + bottom - top > shownFrom
    }

    ChatPage {
        id: page
        objectName: "chatPage"
        store: chat.store
        friendId: chat.friendId
        onScrollToEnd: thread.showEnd(true)
    }

    Component.onCompleted: {
        page.appear()
        thread.showEnd(false)
    }

    // Everything the reaction picker lays its blur over.
    Item {
        id: scene
        anchors.fill: parent

        GamesBackground { anchors.fill: parent }

        ChatHeader {
            id: header
            width: parent.width
            page: page
            onBack: chat.back()
            onOpenCard: {
                const target = page.profileTarget()
                if (target) {
                    Haptics.selection()
                    cardHost.show(target)
                }
            }
            onInvite: gameId => {
                Haptics.impact("medium")
                page.invite(gameId)
            }
        }

        ListView {
            id: thread
            objectName: "chatThread"
            anchors { top: header.bottom; left: parent.left; right: parent.right; bottom: composer.top }
            clip: true
            spacing: 4
            boundsBehavior: Flickable.StopAtBounds
            model: page.messages
            onMovementStarted: composer.unfocus()
            // Whether the thread keeps its end in view: at its end, or on its
            // way there.
            property bool holdsEnd: true
            onContentYChanged: holdsEnd = atYEnd || scroll.running
            // While the end is being found, the rows built there are already
            // counted: their heights must not ask for the end again.
            property bool placing: false

            // A scroll already on its way is aimed at the end anew.
            function showEnd(animated) {
                holdsEnd = true
                Qt.callLater(() => {
                    const from = contentY
                    const animate = animated || scroll.running
                    scroll.stop()
                    // Rows that changed size since the last layout are in their places.
                    placing = true
                    forceLayout()
                    positionViewAtEnd()
                    placing = false
                    if (!animate)
                        return
                    scroll.to = contentY
                    contentY = from
                    scroll.restart()
                    holdsEnd = true
                })
            }
            // The page gets its size once pushed, and the composer changes
            // height with its quick replies: the end stays in view.
            onHeightChanged: showEnd(false)
            // The last row growing once laid out ("Lu" under it, a reaction)
            // keeps the end in view too, on the way there as well as at rest.
            function keepEnd() {
                if (holdsEnd && !placing)
                    showEnd(false)
            }
            Spring {
                id: scroll
                target: thread
                targetProperty: "contentY"
                response: 0.5
                dampingFraction: 0.85
                // The rows built on the way may have moved the end a little.
                onFinished: if (!thread.atYEnd) thread.positionViewAtEnd()
            }

            TapHandler {
                gesturePolicy: TapHandler.DragThreshold
                onTapped: composer.unfocus()
            }

            header: KitText {
                objectName: "threadDay"
                width: thread.width
                topPadding: 10
                bottomPadding: 10
                horizontalAlignment: Text.AlignHCenter
                text: page.dayLabel
                font.pixelSize: 12; font.weight: Font.Medium
                color: VM.textTertiary
            }
            delegate: Item {
                id: slot
                required property int index
                required property string key
                required property var record
                // A row being removed has no index, and the row before it may
                // be gone already while the thread shrinks.
                readonly property var previous: index > 0 ? page.messages.get(index - 1) : undefined
                readonly property bool sideChanged: !previous || previous.fromMe !== record.fromMe
                width: thread.width
                height: row.height + (sideChanged ? 8 : 0)
                onHeightChanged: if (index === thread.count - 1) thread.keepEnd()
                MessageRow {
                    id: row
                    objectName: "message-" + slot.key
                    x: 20
                    y: slot.sideChanged ? 8 : 0
                    width: parent.width - 40
                    message: slot.record
                    showsRead: page.readMarkId === slot.key
                    seen: chat.sees(slot.y, slot.y + slot.height)
                    store: chat.store
                    onLongPress: {
                        Haptics.play(Haptics.tick)
                        composer.unfocus()
                        chat.reacting = slot.record
                    }
                    onLike: {
                        Haptics.impact("light")
                        page.react(slot.key, "\u2764\uFE0F")
                    }
                }
            }
            footer: Column {
                id: tail
                width: thread.width
                Item { width: 1; height: page.typing ? 8 + 4 : 0 }
                TypingBubble {
                    id: typing
                    objectName: "typingBubble"
                    x: 20
                    visible: page.typing
                    height: visible ? implicitHeight : 0
                    seen: chat.sees(tail.y + typing.y, tail.y + typing.y + typing.height)
                }
                Item { width: 1; height: 6 }
            }
        }

        ChatComposer {
            id: composer
            anchors.bottom: parent.bottom
            width: parent.width
            page: page
            onFocusedChanged: thread.showEnd(true)
            onQuickReply: text => {
                Haptics.selection()
                page.sendQuickReply(text)
            }
            // The sheet takes the keyboard from the field itself, and gives it
            // back as it closes: the field holds it when the sheet opens, even
            // from the GIF button reached by the keyboard.
            onGifs: {
                Haptics.selection()
                composer.takeKeyboard()
                gifSheet.open()
            }
        }
    }

    ReactionPicker {
        objectName: "reactionPicker"
        anchors.fill: parent
        z: 3
        backdrop: scene
        message: chat.reacting
        opacity: chat.reacting ? 1 : 0
        visible: opacity > 0
        Behavior on opacity { NumberAnimation { duration: SpringCurve.duration(0.5, 0.85) } }
        onPick: emoji => {
            const message = chat.reacting
            chat.reacting = null
            // The picker has given the keyboard back to the message it was
            // opened from by the keyboard (the thread, a focus scope, then
            // holds it); otherwise it goes to the field.
            if (!thread.activeFocus)
                composer.takeKeyboard()
            if (emoji && message)
                page.react(message.id, emoji)
        }
    }

    PlayerCardHost {
        id: cardHost
        store: chat.store
    }

    GifPickerSheet {
        id: gifSheet
        objectName: "gifPickerSheet"
        store: chat.store
        seen: sight.seen
        onPicked: gif => {
            gifSheet.close()
            chat.store.sendGif(gif, chat.friendId)
        }
    }
}
